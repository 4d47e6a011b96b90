// Rigs and effects from their authored text: what the loader builds, and the faults it names.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/geometry/MeshLibrary.h"
#include "engine/render/RigRenderer.h"
#include "engine/resources/ResourceShelf.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/world/EffectLibrary.h"
#include "game/world/RigBuilder.h"
#include "game/world/RigReader.h"
#include "game/world/WorldAssets.h"

namespace Trickfield {
namespace {

// Runs small rigs and effects, written as JSON, through their readers and builders, then checks
// the objects, meshes and messages that come out. In most tests Build takes the text through Read,
// hands the description to RigBuilder and leaves the holder in root_, where the test looks for the
// renderers. The reader tests need no engine and look only at the faults. The last test starts two
// engines in turn on one resource shelf, to see that the second start behaves like the first.
std::optional<RigDescription> Read(const std::string& text, std::vector<std::string>* problems) {
    std::vector<std::string> found;
    auto rig = RigReader::Read(text, "test rig", found);
    // A null list means the caller does not want the faults. Otherwise its list is replaced, not
    // added to, so nothing from an earlier read remains.
    if (problems != nullptr) {
        *problems = found;
    }
    return rig;
}

class RigTest : public EngineFixture {
protected:
    // Returns the rig's top-level objects, one for each copy; joints further down are reached
    // through them. Text that cannot be read fails the test but still returns an empty list, since
    // a function with a return value cannot use ASSERT. Callers therefore check the size before
    // they index.
    std::vector<engine::SceneObject*> Build(const std::string& text,
                                            const EffectLibrary* effects = nullptr) {
        std::vector<std::string> problems;
        const auto rig = Read(text, &problems);
        EXPECT_TRUE(rig.has_value()) << (problems.empty() ? "" : problems.front());
        RigBuilder builder(*engine_, effects);
        // Each call makes a fresh holder, so a second rig never mixes its renderers with those of
        // the first. The earlier objects stay in the scene and can still be compared.
        root_ = &scene().CreateObject("root");
        return rig ? builder.Build(*rig, *root_) : std::vector<engine::SceneObject*>{};
    }

    // The triangles of one part of a rig's mesh, as indices.
    static std::size_t IndicesOf(const engine::RigRenderer& rig, std::uint32_t part) {
        std::size_t count = 0;
        // Goes through the indices rather than the vertices, so a part whose vertices no triangle
        // uses counts as 0.
        for (const std::uint32_t index : rig.mesh->indices) {
            count += rig.mesh->vertices[index].part == part ? 1 : 0;
        }
        return count;
    }

    // The holder of the latest Build, null before the first. The scene owns it.
    engine::SceneObject* root_ = nullptr;
};

TEST_F(RigTest, JointsBecomeObjectsAtTheirPivotsWithTheirSolidsInOneMesh) {
    const auto made = Build(R"({
      "palette": { "coat": "#804020" },
      "joints": [ { "name": "body", "at": [0, 1, 0], "parts": [
          { "box": [1, 1, 2], "color": "coat" },
          { "sphere": 0.5, "at": [0, 0, 1.2], "color": [0.2, 0.4, 0.6] },
          { "sphere": 0.2, "at": [0, 0.6, 0], "color": "#ffffff", "glow": 1 } ],
        "children": [ { "name": "leg", "at": [0.3, -0.5, 0.8], "rot": [20, 0, 0],
                        "parts": [ { "cylinder": [0.1, 0.08, 0.9], "at": [0, -0.45, 0] } ] } ] } ]
    })");
    ASSERT_EQ(made.size(), 1u);
    engine::SceneObject& body = *made.front();
    EXPECT_EQ(body.transform().localPosition, glm::vec3(0, 1, 0));
    engine::SceneObject* leg = body.FindDescendant("leg");
    ASSERT_NE(leg, nullptr);
    // glm::pitch gives the turn about x in radians, hence the conversion before comparing with the
    // authored 20.
    EXPECT_NEAR(glm::degrees(glm::pitch(leg->transform().localRotation)), 20.0f, 1e-3f);
    // One renderer on the rig's holder draws it all: the body's lit solids, its glowing one and
    // the leg are its parts, each following its joint.
    ASSERT_EQ(root_->GetComponentsInChildren<engine::RigRenderer>().size(), 1u);
    const auto* rig = root_->GetComponent<engine::RigRenderer>();
    ASSERT_NE(rig, nullptr);
    // Four solids make three parts: the body's box and blue sphere share one, its glowing sphere
    // needs an unlit material and so a second, and the leg follows another joint.
    ASSERT_EQ(rig->parts.size(), 3u);
    EXPECT_EQ(rig->parts[0].object.get(), &body);
    EXPECT_TRUE(rig->parts[0].material.lit);
    EXPECT_EQ(rig->parts[1].object.get(), &body);
    EXPECT_FALSE(rig->parts[1].material.lit);
    EXPECT_EQ(rig->parts[1].material.emission, 1.0f);
    EXPECT_EQ(rig->parts[2].object.get(), leg);
    EXPECT_TRUE(rig->parts[2].material.lit);
    // The body's colours ride on its vertices: coat brown and the sphere's blue. Every vertex
    // names a part, and each part has triangles of its own.
    bool brown = false;
    bool blue = false;
    for (const auto& v : rig->mesh->vertices) {
        ASSERT_LT(v.part, 3u);
        if (v.part == 0) {
            // The coat's red is 0x80, which is 128 of 255, about 0.502. The sphere's blue was
            // authored as the number 0.6 and is expected unchanged; the coat's own blue, 0x20 or
            // about 0.125, cannot be mistaken for it.
            brown = brown || std::abs(v.color.r - 128.0f / 255.0f) < 1e-3f;
            blue = blue || std::abs(v.color.b - 0.6f) < 1e-3f;
        }
    }
    EXPECT_TRUE(brown);
    EXPECT_TRUE(blue);
    for (std::uint32_t part = 0; part < 3; ++part) {
        EXPECT_GT(IndicesOf(*rig, part), 0u) << part;
    }
    // The leg's vertices stay in the leg's own frame: a cylinder hung below its pivot.
    for (const auto& v : rig->mesh->vertices) {
        // The cylinder is 0.9 long with its middle at y -0.45, so it runs from 0 down to -0.9. Had
        // the joint's offset of -0.5 or its 20 degree turn been baked in, the vertices would leave
        // that range.
        if (v.part == 2) {
            EXPECT_LE(v.position.y, 0.0f + 1e-4f);
            EXPECT_GE(v.position.y, -0.9f - 1e-4f);
        }
    }
}

TEST_F(RigTest, CopiesGoRoundAndMergedSceneryBakesIntoOneSharedMesh) {
    const auto made = Build(R"({ "joints": [
      { "name": "post", "around": { "count": 8, "radius": 5 }, "parts": [ { "box": [0.2, 1, 0.2] } ] },
      { "name": "fence", "merge": true, "children": [
        { "name": "rail", "around": { "count": 8, "radius": 5 }, "parts": [ { "box": [1, 0.1, 0.1] } ] } ] },
      { "name": "seat", "row": { "count": 3, "step": [1, 0, 0] }, "jitter": [0, 0.1, 0],
        "parts": [ { "box": [0.5, 0.5, 0.5], "colors": ["#ff0000", "#00ff00", "#0000ff"] } ] } ] })");
    // Copies come back in the order of the text: posts at 0 to 7, the fence at 8 and the seats at
    // 9 to 11. The rails are missing because they are merged into the fence.
    ASSERT_EQ(made.size(), 8u + 1u + 3u);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 at = made[static_cast<std::size_t>(i)]->transform().localPosition;
        EXPECT_NEAR(std::hypot(at.x, at.z), 5.0f, 1e-4f);
        // Each faces the centre: its forward points back at the middle.
        const glm::vec3 forward = made[static_cast<std::size_t>(i)]->transform().forward();
        // Both vectors have length 1, so a dot product of 1 means they point the same way.
        EXPECT_NEAR(glm::dot(forward, -glm::normalize(at)), 1.0f, 1e-4f);
    }
    // Every post is a part of its own; the merged rails are one part of eight boxes.
    const auto* rig = root_->GetComponent<engine::RigRenderer>();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->parts.size(), 8u + 1u + 3u);
    EXPECT_EQ(rig->parts[5].object.get(), made[5]);
    EXPECT_EQ(rig->parts[8].object.get(), made[8]);
    // A rail is a box like a post, only of another size, so the eight merged rails have eight
    // times the indices of post 0.
    EXPECT_EQ(IndicesOf(*rig, 8), 8u * IndicesOf(*rig, 0));
    EXPECT_EQ(made[8]->transform().childCount(), 0u);
    // A row steps along; jitter and colour picks differ from copy to copy but not from run to run.
    EXPECT_NEAR(made[11]->transform().localPosition.x, 2.0f, 1e-5f);
    // This rig has no posts, fence or colour picks, yet its second seat must land exactly where
    // the second seat above did, at index 8 + 1 + 1 = 10. The jitter may not depend on what else
    // is built or on how often.
    const auto again =
        Build(R"({ "joints": [ { "name": "seat", "row": { "count": 3, "step": [1, 0, 0] },
        "jitter": [0, 0.1, 0], "parts": [ { "box": [0.5, 0.5, 0.5] } ] } ] })");
    EXPECT_EQ(again[1]->transform().localPosition, made[10]->transform().localPosition);
}

TEST_F(RigTest, ARigOfMorePartsThanOneRendererDrawsTakesSeveral) {
    // The count of 45 is tied to kMaxParts: two renderers are needed only while that limit is 23
    // to 44, and the look at part 4 of the second renderer below needs it to be 40 or less. Change
    // the count if the limit moves out of that range.
    const auto made = Build(R"({ "joints": [
      { "name": "seat", "row": { "count": 45, "step": [1, 0, 0] }, "parts": [ { "box": [0.5, 0.5, 0.5] } ] } ] })");
    ASSERT_EQ(made.size(), 45u);
    const auto rigs = root_->GetComponentsInChildren<engine::RigRenderer>();
    ASSERT_EQ(rigs.size(), 2u);
    EXPECT_EQ(rigs[0]->parts.size(), engine::RigRenderer::kMaxParts);
    EXPECT_EQ(rigs[1]->parts.size(), 45u - engine::RigRenderer::kMaxParts);
    // The parts keep the seats' order across the split, so the second renderer begins with the
    // first seat that did not fit.
    EXPECT_EQ(rigs[1]->parts.front().object.get(), made[engine::RigRenderer::kMaxParts]);
    // The second renderer's mesh counts its parts from 0 again.
    for (const auto& v : rigs[1]->mesh->vertices) {
        ASSERT_LT(v.part, rigs[1]->parts.size());
    }
    EXPECT_EQ(IndicesOf(*rigs[1], 4), IndicesOf(*rigs[0], 0));
}

TEST_F(RigTest, AnEffectOnAJointIsPutInPlaceFromTheLibrary) {
    std::vector<std::string> problems;
    const EffectLibrary effects = EffectLibrary::Read(R"({
      "fire": { "particles": { "rate": 50, "ring": true, "radius": 1.5, "playing": true } },
      "dust": { "particles": { "rate": 5 }, "trail": { "time": 2, "followsParticles": true } } })",
                                                      problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    const auto made = Build(R"({ "joints": [ { "name": "hoop", "effect": "fire" },
                                            { "name": "track", "effect": "dust" } ] })",
                            &effects);
    const auto* fire = made[0]->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_TRUE(fire->settings.ring);
    EXPECT_EQ(fire->settings.radius, 1.5f);
    const auto* dust = made[1]->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(dust, nullptr);
    // Its text says nothing of playing, so the dust waits to be started, unlike the fire.
    EXPECT_FALSE(dust->isPlaying());
    const auto* track = made[1]->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->emitting) << "the track is laid only while the dust plays";
    // An effect the library lacks is named in the log, and the rig is built without it.
    Build(R"({ "joints": [ { "name": "lamp", "effect": "sparks" } ] })", &effects);
    // Build has already checked that the text itself reads without fault, so the missing effect
    // comes to light only while the rig is built.
    ASSERT_FALSE(errorLines_.empty());
    EXPECT_NE(errorLines_.back().find("\"sparks\""), std::string::npos);
}

// Each text holds one fault, and the expected words need only appear somewhere in the first
// message. Parts are counted from 1 in the messages, as the cone shows.
TEST(RigReaderTest, FaultsAreNamedByJointAndPart) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"parts": []})", "list of \"joints\""},
        {R"({"joints": [ {"at": [0, 0, 0]} ]})", "every joint has a name"},
        {R"({"joints": [ {"name": "a", "at": [0, 0]} ]})", "joint \"a\" \"at\": expected three"},
        {R"({"joints": [ {"name": "a", "parts": [ {"cone": 1} ]} ]})", "joint \"a\", part 1"},
        {R"({"joints": [ {"name": "a", "parts": [ {"box": [1, 1]} ]} ]})", "takes 3 numbers"},
        {R"({"joints": [ {"name": "a", "parts": [ {"box": [1, 1, 1], "color": "teal"} ]} ]})",
         "\"teal\" is not in the palette"},
        {R"({"joints": [ {"name": "a", "around": {"radius": 2}} ]})", "count of 1 or more"},
        {R"({"joints": [ {"name": "a", "children": [ {"name": "b", "rot": "up"} ]} ]})",
         "joint \"b\" \"rot\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        // One fault is enough to refuse the whole rig; no half-read description comes back.
        EXPECT_FALSE(Read(c.text, &problems).has_value());
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
}

TEST(EffectLibraryTest, UnknownOrBadFieldsAreNamedAndTheRestKept) {
    std::vector<std::string> problems;
    const EffectLibrary library = EffectLibrary::Read(R"({
      "good": { "particles": { "rate": 3 } },
      "typo": { "particles": { "rait": 3 } },
      "bad": { "trail": { "startColor": "pink" } },
      "empty": { } })",
                                                      problems);
    // A faulty effect costs only itself, whereas a faulty joint costs the whole rig. An effect
    // with neither particles nor a trail counts as a fault too.
    EXPECT_NE(library.Find("good"), nullptr);
    EXPECT_EQ(library.Find("typo"), nullptr);
    EXPECT_EQ(library.Find("bad"), nullptr);
    EXPECT_EQ(library.Find("empty"), nullptr);
    ASSERT_EQ(problems.size(), 3u);
    // The faults come in the order of the text; sorted by name, "bad" would come before "typo".
    EXPECT_NE(problems[0].find("unknown field \"rait\""), std::string::npos);
    EXPECT_NE(problems[1].find("\"startColor\""), std::string::npos);
    EXPECT_NE(problems[2].find("effect \"empty\""), std::string::npos);
}

// Engines one after another on a shared shelf, as the simulator's restarts are.
TEST_F(RigTest, EveryEngineOnAShelfGetsTheSameRigAndHearsOfEveryFault) {
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "World");
    // The stream is a temporary, so the file is written out and closed at the end of the
    // statement, before any engine reads it.
    std::ofstream(assets.path() / "World" / "Good.json")
        << R"({"joints": [{"name": "body", "parts": [{"box": [1, 1, 1]}],
                           "children": [{"name": "head", "parts": [{"sphere": 0.5}]}]}]})";
    std::ofstream(assets.path() / "World" / "Bad.json")
        << R"({"joints": [{"name": "body", "parts": [{"box": [1, 1, 1], "color": "coat"}]}]})";
    engine::EngineConfig config;
    config.assetsFolder = assets.path();
    // The config holds the shelf through both starts, so the second engine finds whatever the
    // first one left on it.
    config.shelf = std::make_shared<engine::ResourceShelf>();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        StartEngine(config);
        WorldAssets world(*engine_);
        const auto rig = world.ReadRig("World/Good");
        ASSERT_TRUE(rig.has_value());
        ASSERT_EQ(rig->joints.size(), 1u);
        EXPECT_EQ(rig->joints[0].name, "body");
        ASSERT_EQ(rig->joints[0].children.size(), 1u);
        EXPECT_EQ(rig->joints[0].children[0].name, "head");
        // On the second start this also needs the log to begin empty again, since the first start
        // ended with a fault in it. For the same reason the good rig is read before the bad one.
        EXPECT_TRUE(errorLines_.empty()) << errorLines_.front();

        // The box asks for a palette colour but the file has no palette. A shelf that kept the
        // outcome without its faults would leave the second start silent here.
        world.ReadRig("World/Bad");
        ASSERT_FALSE(errorLines_.empty()) << "the fault is reported again";
        EXPECT_NE(errorLines_.front().find("World/Bad"), std::string::npos) << errorLines_.front();
    }
}

}  // namespace
}  // namespace Trickfield
