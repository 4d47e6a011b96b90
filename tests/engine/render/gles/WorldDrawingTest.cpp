/*
 * Draws small 3D scenes off screen and checks both the pixels and the renderer's per-frame
 * counters. A test fills a DrawList with a view, meshes, rigs, particles or trails, calls Draw,
 * and finds the pixel to read either by projecting a world point with PixelOf or by a fixed
 * position near the middle. The list refers to meshes, particles and trail points by address, so
 * these are declared where they outlive the draw. Scenes that need exact colours switch lighting
 * off. The counters show how the work was batched, which the pixels alone cannot tell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "DrawListBuilders.h"
#include "GlesFixture.h"

namespace engine::test {
namespace {

class WorldDrawing : public GlesFixture {
protected:
    // With 96 by 96 pixels, a camera aimed at the origin puts it at (48, 48), the pixel many tests
    // read directly.
    WorldDrawing() : GlesFixture({96, 96}) {}

    // The pixel a world point lands on in `view`.
    static glm::ivec2 PixelOf(const DrawView& view, glm::vec3 point, glm::ivec2 screen) {
        const glm::vec4 clip = view.projection * view.view * glm::vec4(point, 1.0f);
        // The perspective divide needs a point in front of the camera, where w is positive.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Maps -1..1 to 0..1 and then to pixels, with y still upwards as Rgb counts it: (0, 0)
        // becomes 0.5 * 96 = 48 on both axes.
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(screen));
    }

    // Ranges from 0 to 765, so thresholds on it are sums over three channels.
    static int Brightness(glm::ivec3 rgb) { return rgb.x + rgb.y + rgb.z; }

    // One mesh of all of these, each vertex naming the mesh it came from as its part.
    static Mesh Merge(const std::vector<const Mesh*>& meshes) {
        Mesh merged;
        for (std::uint32_t part = 0; part < meshes.size(); ++part) {
            // Taken before this mesh's vertices are added, because its indices count from its own
            // first vertex. If 24 vertices came before, its index 3 becomes 27.
            const auto first = static_cast<std::uint32_t>(merged.vertices.size());
            // Each vertex is copied, so setting the part leaves the source mesh as it was.
            for (MeshVertex vertex : meshes[part]->vertices) {
                vertex.part = part;
                merged.vertices.push_back(vertex);
            }
            for (const std::uint32_t index : meshes[part]->indices) {
                merged.indices.push_back(first + index);
            }
        }
        return merged;
    }

    // The instances as one rig of the merged mesh, a part for each.
    static void AddRig(DrawList& list, const Mesh& merged,
                       const std::vector<MeshInstance>& instances) {
        // The rig must be pushed before its parts: `rigParts.size()` is then the position of its
        // first part. Only the address of `merged` is stored, so the mesh must outlive the draw.
        list.rigs.push_back({&merged, list.rigParts.size(), instances.size(), nullptr});
        for (const MeshInstance& instance : instances) {
            // Parts go in the order the meshes were merged, since a vertex finds its part by that
            // number. The `true` makes the part visible.
            list.rigParts.push_back(
                {instance.world, instance.material, instance.tint, true, nullptr});
        }
    }
};

// The same three boxes are drawn once as separate meshes and once as a rig, and the two frames are
// compared pixel by pixel. Every part has its own placement, and material and tint differ too, so
// data taken from the wrong part would show.
TEST_F(WorldDrawing, RigDrawsInOneCallWhatItsPartsDrawnApartWould) {
    const Mesh body = MakeBox({1.2f, 0.6f, 0.8f}, {0.7f, 0.4f, 0.2f, 1.0f});
    const Mesh lamp = MakeBox(glm::vec3(0.4f), {1.0f, 0.9f, 0.5f, 1.0f});
    const Mesh leg = MakeBox({0.2f, 0.9f, 0.2f}, {0.3f, 0.3f, 0.8f, 1.0f});
    const Mesh merged = Merge({&body, &lamp, &leg});
    std::vector<MeshInstance> parts = {Place(body, {-0.3f, 0.2f, 0.0f}, 30.0f),
                                       Place(lamp, {0.6f, 0.9f, 0.2f}),
                                       Place(leg, {0.3f, -0.5f, 0.3f}, -40.0f)};
    // Not lit, with full emission, next to two parts that keep the material Place gave them.
    parts[1].material = {false, 1.0f};
    parts[2].tint = {0.5f, 1.0f, 0.8f, 1.0f};
    // Turned, squashed and mirrored: the normals must come out as the instanced path's.
    parts[2].world = glm::scale(
        glm::rotate(parts[2].world, glm::radians(25.0f), {1.0f, 0.0f, 0.0f}), {1.0f, 0.7f, -1.0f});
    const DrawView view = LookAt({1.5f, 1.8f, 3.2f}, {0.0f, 0.1f, 0.0f}, size());

    DrawList apart = ScreenList(size());
    apart.views.push_back(view);
    apart.meshes = parts;
    // Rgb reads the latest frame, so the first one has to be kept for the comparison.
    const FramePixels expected = Draw(apart);
    EXPECT_EQ(renderer->lastFrame().meshDraws, 3);

    DrawList together = ScreenList(size());
    together.views.push_back(view);
    AddRig(together, merged, parts);
    Draw(together);
    EXPECT_EQ(renderer->lastFrame().rigDraws, 1);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    int differing = 0;
    int covered = 0;
    for (int y = 0; y < size().y; ++y) {
        for (int x = 0; x < size().x; ++x) {
            const std::uint8_t* want = expected.At(x, y);
            const glm::ivec3 was{want[0], want[1], want[2]};
            // The matcher is used as a plain yes or no, so a mismatch adds to a count instead of
            // reporting up to 9216 separate failures.
            differing += testing::Value(Rgb(x, y), NearColor(was, 2)) ? 0 : 1;
            // Pixel (2, 2) is background. Counting what differs from it guards against two empty
            // frames passing as equal.
            covered += was == Rgb(2, 2) ? 0 : 1;
        }
    }
    EXPECT_GT(covered, 500) << "the parts cover a good part of the frame";
    EXPECT_EQ(differing, 0);
}

TEST_F(WorldDrawing, HiddenPartsOfARigLeaveTheirPlaceEmpty) {
    const Mesh left = MakeBox(glm::vec3(0.8f), {1.0f, 0.0f, 0.0f, 1.0f});
    const Mesh right = MakeBox(glm::vec3(0.8f), {0.0f, 1.0f, 0.0f, 1.0f});
    // The same mesh may be merged twice: each occurrence becomes a part of its own, here 0 and 2.
    const Mesh merged = Merge({&left, &right, &left});
    std::vector<MeshInstance> parts = {Place(left, {-1.0f, 0.0f, 0.0f}),
                                       Place(right, {1.0f, 0.0f, 0.0f}),
                                       Place(left, {0.0f, 1.0f, 0.0f})};
    for (MeshInstance& part : parts) {
        part.material.lit = false;
    }
    DrawList list = ScreenList(size());
    list.views.push_back(LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, size()));
    AddRig(list, merged, parts);
    // Two ways to hide a part are covered: the flag, and a tint whose alpha is zero.
    list.rigParts[1].visible = false;
    list.rigParts[2].tint.a = 0.0f;
    Draw(list);
    const DrawView& view = list.views[0];
    const glm::ivec2 shown = PixelOf(view, {-1.0f, 0.0f, 0.0f}, size());
    const glm::ivec2 hidden = PixelOf(view, {1.0f, 0.0f, 0.0f}, size());
    const glm::ivec2 clear = PixelOf(view, {0.0f, 1.0f, 0.0f}, size());
    EXPECT_THAT(Rgb(shown.x, shown.y), NearColor(glm::ivec3(255, 0, 0), 1));
    // 51 in each channel is the background LookAt gives when no clear colour is passed; a hidden
    // part must leave exactly that.
    EXPECT_THAT(Rgb(hidden.x, hidden.y), NearColor(glm::ivec3(51, 51, 51), 1));
    EXPECT_THAT(Rgb(clear.x, clear.y), NearColor(glm::ivec3(51, 51, 51), 1));
    // Hiding some parts does not split the rig: what remains still goes out in one call.
    EXPECT_EQ(renderer->lastFrame().rigDraws, 1);

    // With every part hidden the rig costs no call at all.
    list.rigParts[0].visible = false;
    Draw(list);
    EXPECT_EQ(renderer->lastFrame().rigDraws, 0);
    EXPECT_THAT(Rgb(shown.x, shown.y), NearColor(glm::ivec3(51, 51, 51), 1));
}

TEST_F(WorldDrawing, SeeThroughRigBlendsOverTheOpaqueWorldBehindIt) {
    const Mesh wall = MakeBox({4.0f, 4.0f, 0.2f}, {0.0f, 1.0f, 0.0f, 1.0f});
    const Mesh pane = MakeBox(glm::vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    const Mesh merged = Merge({&pane});
    DrawList list = ScreenList(size());
    list.views.push_back(LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, size()));
    MeshInstance front = Place(pane, {0.0f, 0.0f, 0.0f});
    front.material.lit = false;
    // Half alpha moves the colour beneath halfway to red each time: (0, 255, 0) becomes (128, 128,
    // 0) behind the front face, and (191, 64, 0) with it.
    front.tint.a = 0.5f;
    AddRig(list, merged, {front});
    MeshInstance back = Place(wall, {0.0f, 0.0f, -2.0f});
    back.material.lit = false;
    list.meshes.push_back(back);  // listed after the rig: the opaque wall is drawn first anyway
    Draw(list);
    // Half red over green, twice: the pane's back face and its front both blend.
    EXPECT_THAT(Rgb(48, 48), NearColor(glm::ivec3(191, 64, 0), 2));
    // Row 75 lies above the pane but still on the wall, so no red reaches it.
    EXPECT_THAT(Rgb(48, 75), NearColor(glm::ivec3(0, 255, 0), 1));
}

TEST_F(WorldDrawing, RigThatCannotBeDrawnIsLeftOutWithOneLogLine) {
    const Mesh box = MakeBox(glm::vec3(1.0f), {1.0f, 1.0f, 1.0f, 1.0f});
    // Its vertices name parts 0 and 1, so a rig needs at least two parts to draw it.
    const Mesh two = Merge({&box, &box});
    struct Case {
        const char* name;
        std::size_t parts;  // given to the rig
        std::size_t firstPart;
        const char* logged;
    };
    // Each case breaks one rule. The first has enough list entries but too many for a call; the
    // second gives one part to a mesh that names two; the third starts at 1 and takes 2 from a
    // list of 2, ending at 3.
    const Case cases[] = {
        {"more parts than one call carries", RigInstance::kMaxParts + 1, 0, "parts, more than"},
        {"a vertex names a part the rig lacks", 1, 0, "names part 1"},
        {"parts past the list's end", 2, 1, "points past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        DrawList list = ScreenList(size());
        list.views.push_back(LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, size()));
        // Sized to the larger of the rig's count and 2, so that the first two cases stay inside
        // the list and only the third runs past it.
        list.rigParts.resize(std::max<std::size_t>(c.parts, 2));
        list.rigs.push_back({&two, c.firstPart, c.parts, nullptr});
        Draw(list);
        // The second frame repeats the fault, which must not add a second line.
        Draw(list);
        EXPECT_EQ(renderer->lastFrame().rigDraws, 0);
        EXPECT_THAT(Rgb(48, 48), NearColor(glm::ivec3(51, 51, 51), 1));
        ASSERT_EQ(lines.size(), 1u) << Lines();
        EXPECT_THAT(lines[0], testing::HasSubstr(c.logged));
    }
}

TEST_F(WorldDrawing, LitCubeShowsEachFaceInItsOwnBrightness) {
    const Mesh box = MakeBox(glm::vec3(1.0f), {0.8f, 0.8f, 0.8f, 1.0f});
    DrawList list = ScreenList(size());
    // The eye is on the positive side of all three axes, so the top, right and front faces are the
    // ones in sight.
    list.views.push_back(LookAt({1.8f, 1.6f, 2.4f}, {0.0f, 0.0f, 0.0f}, size()));
    list.meshes.push_back(Place(box, {0.0f, 0.0f, 0.0f}, 20.0f));
    Draw(list);

    const glm::mat4 world = list.meshes[0].world;
    std::vector<int> faces;
    // The order matters: the checks at the end take `faces[0]` to be the top.
    for (const glm::vec3 normal : {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}) {
        // Half the normal is the centre of that face on a unit box, (0, 0.5, 0) for the top. The w
        // of 1 lets the instance's translation apply as well.
        const glm::vec3 center = glm::vec3(world * glm::vec4(normal * 0.5f, 1.0f));
        const glm::ivec2 pixel = PixelOf(list.views[0], center, size());
        faces.push_back(Brightness(Rgb(pixel.x, pixel.y)));
    }
    const int background = Brightness(Rgb(2, 2));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(std::abs(faces[i] - background), 30);
        // Starting at i + 1 compares each pair of faces once: 0 with 1, 0 with 2, 1 with 2.
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            EXPECT_GT(std::abs(faces[i] - faces[j]), 15) << faces[i] << " vs " << faces[j];
        }
    }
    // The top faces the light most squarely.
    EXPECT_GT(faces[0], faces[1]);
    EXPECT_GT(faces[0], faces[2]);
}

TEST_F(WorldDrawing, DepthHidesTheBoxBehindWhateverOrderTheyCome) {
    Mesh front = MakeBox(glm::vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    // Three units wide and centred at z -3, its front face is at -1.5, clear of the small box,
    // which ends at -0.5.
    Mesh back = MakeBox(glm::vec3(3.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    for (const bool backFirst : {true, false}) {
        SCOPED_TRACE(backFirst);
        DrawList list = ScreenList(size());
        list.views.push_back(LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, size()));
        MeshInstance near = Place(front, {0.0f, 0.0f, 0.0f});
        MeshInstance far = Place(back, {0.0f, 0.0f, -3.0f});
        near.material.lit = false;
        far.material.lit = false;
        // Painting in list order without a depth test would pass with the far box first, but leave
        // green in the middle with the near one first.
        list.meshes = backFirst ? std::vector{far, near} : std::vector{near, far};
        Draw(list);
        EXPECT_THAT(Rgb(48, 48), NearColor(glm::ivec3(255, 0, 0), 1));
        // Fourteen rows above the middle is past the small box's edge but still on the large one.
        EXPECT_THAT(Rgb(48, 62),
                    NearColor(glm::ivec3(0, 255, 0), 1));  // the far box shows round it
    }
}

TEST_F(WorldDrawing, MaterialDecidesHowMuchLightMatters) {
    const Mesh box = MakeBox(glm::vec3(2.0f), {1.0f, 1.0f, 1.0f, 1.0f});
    struct Case {
        bool lit;
        float emission;
        bool exactColour;  // the tinted vertex colour, untouched by light
    };
    // Light is ignored when the material is not lit, and full emission cancels its effect on one
    // that is. Only the lit box without emission may change colour.
    const Case cases[] = {{false, 0.0f, true}, {true, 1.0f, true}, {true, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lit " << c.lit << ", emission " << c.emission);
        DrawList list = ScreenList(size());
        list.views.push_back(LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, size()));
        MeshInstance instance = Place(box, {0.0f, 0.0f, 0.0f});
        instance.material = {c.lit, c.emission};
        instance.tint = {0.2f, 0.6f, 1.0f, 1.0f};
        list.meshes.push_back(instance);
        Draw(list);
        // The vertices are white, so the tint alone sets the colour: 0.2, 0.6 and 1.0 times 255.
        const glm::ivec3 tinted{51, 153, 255};
        if (c.exactColour) {
            EXPECT_THAT(Rgb(48, 48), NearColor(tinted, 1));
        } else {
            // The wider tolerance makes this negated check stricter: rounding alone cannot pass
            // for shading.
            EXPECT_THAT(Rgb(48, 48), testing::Not(NearColor(tinted, 4)));
        }
    }
}

TEST_F(WorldDrawing, InstancesOfOneMeshShareADrawCall) {
    const Mesh box = MakeBox(glm::vec3(0.4f), {0.9f, 0.5f, 0.2f, 1.0f});
    const Mesh other = MakeBox(glm::vec3(0.4f), {0.2f, 0.5f, 0.9f, 1.0f});
    DrawList list = ScreenList(size());
    list.views.push_back(LookAt({0.0f, 3.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, size()));
    for (int i = 0; i < 10; ++i) {
        // Interleaved on purpose: opaque instances are grouped by mesh whatever the order.
        list.meshes.push_back(
            Place(i % 2 == 0 ? box : other,
                  {static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i / 5) - 0.5f}));
    }
    // It uses the same mesh as half of the opaque boxes, but its alpha keeps it out of their batch
    // and costs a draw of its own.
    MeshInstance ghost = Place(box, {0.0f, 1.0f, 0.0f});
    ghost.tint.a = 0.5f;
    list.meshes.push_back(ghost);
    Draw(list);
    // Ten boxes and the ghost.
    EXPECT_EQ(renderer->lastFrame().meshInstances, 11u);
    EXPECT_EQ(renderer->lastFrame().meshDraws, 3);  // two opaque meshes, one see-through
    // Every placed box is drawn: the first and the last of the row.
    for (const int i : {0, 9}) {
        // Must repeat the placement formula above. Box 0 is at (-2, 0, -0.5); for box 9, 9 % 5 - 2
        // gives 2 and the whole-number 9 / 5 gives 1, so it is at (2, 0, 0.5).
        const glm::vec3 at{static_cast<float>(i % 5) - 2.0f, 0.0f,
                           static_cast<float>(i / 5) - 0.5f};
        const glm::ivec2 pixel = PixelOf(list.views[0], at, size());
        EXPECT_THAT(Rgb(pixel.x, pixel.y), testing::Not(NearColor(glm::ivec3(51, 51, 51), 3)));
    }
}

TEST_F(WorldDrawing, ChangedMeshIsUploadedAgain) {
    Mesh box = MakeBox(glm::vec3(2.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    DrawList list = ScreenList(size());
    list.views.push_back(LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, size()));
    MeshInstance instance = Place(box, {0.0f, 0.0f, 0.0f});
    instance.material.lit = false;
    list.meshes.push_back(instance);
    Draw(list);
    EXPECT_THAT(Rgb(48, 48), NearColor(glm::ivec3(255, 0, 0), 1));
    // The mesh is edited in place, and the list drawn below still refers to this same object.
    for (MeshVertex& vertex : box.vertices) {
        vertex.color = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    // The address and the vertex count stay the same, so the revision is what marks the data as
    // new; buffers kept from the first draw would show red.
    ++box.revision;
    Draw(list);
    EXPECT_THAT(Rgb(48, 48), NearColor(glm::ivec3(0, 0, 255), 1));
}

TEST_F(WorldDrawing, MeshThatOutlivesItsRendererIsUploadedToTheNext) {
    const Mesh box = MakeBox(glm::vec3(2.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    DrawList list = ScreenList(size());
    list.views.push_back(LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, size()));
    MeshInstance instance = Place(box, {0.0f, 0.0f, 0.0f});
    instance.material.lit = false;
    list.meshes.push_back(instance);
    Draw(list);
    // A fresh context and renderer (the window made again, say) must not trust the old buffers.
    renderer.reset();
    // The renderer is released first, while the context that its GL objects belong to still
    // exists.
    context.reset();
    context = OffscreenContext::Create(size(), log);
    ASSERT_NE(context, nullptr);
    // The mesh and its revision have not changed since the first upload, so neither can tell this
    // renderer that it has no buffers for them yet.
    renderer = GlesRenderer::Create(log);
    ASSERT_NE(renderer, nullptr);
    Draw(list);
    EXPECT_THAT(Rgb(48, 48), NearColor(glm::ivec3(0, 255, 0), 1));
    EXPECT_EQ(renderer->lastFrame().meshDraws, 1);
}

// A renderer that compiles the world's shaders only when a world is first drawn (the browser's)
// draws a UI-only frame without them, and then the world exactly as one that compiled them all.
TEST_F(WorldDrawing, WorldShadersCompiledOnFirstUseDrawTheSameWorld) {
    // The scene holds a mesh, a rig and a particle, so all three ways of drawing run on shaders
    // compiled late.
    const Mesh box = MakeBox(glm::vec3(0.8f), {0.8f, 0.3f, 0.2f, 1.0f});
    const Mesh rigged = Merge({&box});
    DrawList world = ScreenList(size());
    world.views.push_back(LookAt({1.5f, 1.8f, 3.2f}, {0.0f, 0.0f, 0.0f}, size()));
    world.meshes = {Place(box, {-0.6f, 0.0f, 0.0f}, 30.0f)};
    AddRig(world, rigged, {Place(box, {0.7f, 0.3f, 0.0f}, -20.0f)});
    // The list keeps a pointer to this particle, which has to stay alive for both draws of
    // `world`.
    const DrawParticle spark{{0.0f, 0.9f, 0.0f}, 0.8f, Color::White(), 0.3f};
    world.particles.push_back({&spark, 1, false, nullptr});
    // Drawn by the fixture's own renderer before it is replaced; this is the frame to match.
    const FramePixels eager = Draw(world);
    ASSERT_EQ(renderer->lastFrame().meshDraws, 1);

    renderer = GlesRenderer::Create(log, {.worldProgramsOnFirstUse = true});
    ASSERT_NE(renderer, nullptr) << Lines();
    DrawList ui = ScreenList(size());
    AddCanvas(ui, {Quad(Rect(8, 8, 40, 40), Color::Red(), size())});
    Draw(ui);
    EXPECT_THAT(Rgb(20, 20), NearColor(glm::ivec3(255, 0, 0), 1));
    const FramePixels lazy = Draw(world);
    EXPECT_EQ(renderer->lastFrame().meshDraws, 1);
    EXPECT_EQ(renderer->lastFrame().rigDraws, 1);
    EXPECT_EQ(renderer->lastFrame().effectDraws, 1);
    // Compared byte for byte, with no tolerance: when the shaders are compiled must not affect the
    // result at all.
    EXPECT_TRUE(lazy.rgba == eager.rgba);
    EXPECT_THAT(lines, ::testing::IsEmpty()) << Lines();
}

// The upper eye is 0.01 off the vertical, because a camera looking exactly along the y axis has no
// definite sideways direction when y is also its up.
TEST_F(WorldDrawing, ParticleIsASoftRoundSpotFacingTheCamera) {
    // Seen from the side and from above: a camera-facing spot looks the same from both.
    for (const glm::vec3 eye : {glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f, 5.0f, 0.01f)}) {
        SCOPED_TRACE(eye.y);
        DrawList list = ScreenList(size());
        list.views.push_back(LookAt(eye, {0.0f, 0.0f, 0.0f}, size(), Color::Black()));
        const DrawParticle particle{{0.0f, 0.0f, 0.0f}, 2.0f, Color::White(), 0.3f};
        list.particles.push_back({&particle, 1, false, nullptr});
        Draw(list);
        const DrawView& view = list.views[0];
        const glm::ivec2 center = PixelOf(view, {0.0f, 0.0f, 0.0f}, size());
        // This point lies in the plane that faces the camera, x and z from above, x and y from the
        // front. At 0.95 on both axes it is inside a 2-unit square but about 1.34 from the centre,
        // outside the circle of radius 1.
        const glm::ivec2 corner = PixelOf(
            view, view.eye.y > 1.0f ? glm::vec3(0.95f, 0.0f, 0.95f) : glm::vec3(0.95f, 0.95f, 0.0f),
            size());
        EXPECT_GT(Rgb(center.x, center.y).x, 200);
        EXPECT_THAT(Rgb(corner.x, corner.y), NearColor(glm::ivec3(0, 0, 0), 2));  // round
        // Midway to the point at 0.75, so about 0.375 from the centre: still inside the spot, but
        // already dimmer.
        const glm::ivec2 halfway = (center + PixelOf(view, {0.75f, 0.0f, 0.0f}, size())) / 2;
        EXPECT_LT(Rgb(halfway.x, halfway.y).x, Rgb(center.x, center.y).x);  // soft
        EXPECT_EQ(renderer->lastFrame().effectDraws, 1);
    }
}

TEST_F(WorldDrawing, AdditiveParticleBrightensAndBlendedOneCovers) {
    for (const bool additive : {true, false}) {
        SCOPED_TRACE(additive);
        DrawList list = ScreenList(size());
        list.views.push_back(
            LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, size(), {0.0f, 0.0f, 0.5f, 1.0f}));
        // The particle has full alpha and no blue, so the blue channel tells the modes apart: the
        // background's 0.5, about 128, stays when added to and is replaced when blended.
        const DrawParticle particle{{0.0f, 0.0f, 0.0f}, 2.0f, {1.0f, 0.5f, 0.0f, 1.0f}, 0.0f};
        list.particles.push_back({&particle, 1, additive, nullptr});
        Draw(list);
        const glm::ivec3 center = Rgb(48, 48);
        EXPECT_GT(center.x, 240);
        if (additive) {
            EXPECT_GT(center.z, 120);  // the blue beneath still shows
        } else {
            EXPECT_LT(center.z, 10);
        }
    }
}

TEST_F(WorldDrawing, TrailIsARibbonAlongItsPoints) {
    DrawList list = ScreenList(size());
    list.views.push_back(LookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, size(), Color::Black()));
    std::vector<DrawTrailPoint> points;
    for (int i = 0; i <= 4; ++i) {
        // Five points from x -1 to 1 in steps of 0.5, with a width of 0.4.
        points.push_back(
            {{static_cast<float>(i) * 0.5f - 1.0f, 0.0f, 0.0f}, 0.4f, {0.0f, 1.0f, 0.0f, 1.0f}});
    }
    // Doubles the point at x 0, making a segment of no length. Passing an element of the same
    // vector is allowed: insert copes with the move. The pointer for the trail is taken
    // afterwards, as the insert may reallocate.
    points.insert(points.begin() + 2, points[2]);  // a repeated point must not break it
    list.trails.push_back({points.data(), points.size(), false, nullptr});
    Draw(list);
    const DrawView& view = list.views[0];
    for (const float x : {-0.8f, 0.0f, 0.8f}) {
        const glm::ivec2 on = PixelOf(view, {x, 0.0f, 0.0f}, size());
        EXPECT_GT(Rgb(on.x, on.y).y, 200) << x;
    }
    // The ribbon reaches 0.2 to each side of its line and ends at x 1, so 0.4 above and 1.3 along
    // are both outside.
    const glm::ivec2 above = PixelOf(view, {0.0f, 0.4f, 0.0f}, size());
    const glm::ivec2 beyond = PixelOf(view, {1.3f, 0.0f, 0.0f}, size());
    EXPECT_THAT(Rgb(above.x, above.y), NearColor(glm::ivec3(0, 0, 0), 2));
    EXPECT_THAT(Rgb(beyond.x, beyond.y), NearColor(glm::ivec3(0, 0, 0), 2));
    // Six points make five quads: the segment of no length is still counted.
    EXPECT_EQ(renderer->lastFrame().effectQuads, points.size() - 1);
}

TEST_F(WorldDrawing, EachViewDrawsTheWorldInItsViewport) {
    const Mesh box = MakeBox(glm::vec3(1.0f), {1.0f, 1.0f, 0.0f, 1.0f});
    DrawList list = ScreenList(size());
    // The projection is made for 48 by 96, the shape of each half, so the box is not stretched.
    DrawView left = LookAt({0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 0.0f}, {48, 96});
    left.viewport = Rect(0, 0, 48, 96);
    // Both views share one camera, so the box is in the middle of each half: column 24, and 48 +
    // 24 = 72.
    DrawView right = left;
    right.viewport = Rect(48, 0, 96, 96);
    right.clearColor = {0.0f, 0.0f, 0.6f, 1.0f};
    list.views = {left, right};
    MeshInstance instance = Place(box, {0.0f, 0.0f, 0.0f});
    instance.material.lit = false;
    list.meshes.push_back(instance);
    Draw(list);
    EXPECT_THAT(Rgb(24, 48), NearColor(glm::ivec3(255, 255, 0), 1));
    EXPECT_THAT(Rgb(72, 48), NearColor(glm::ivec3(255, 255, 0), 1));
    // The right view's clear colour, 0.6 * 255 = 153. The left half keeps its own background, so a
    // clear must stay inside its viewport.
    EXPECT_THAT(Rgb(72, 4), NearColor(glm::ivec3(0, 0, 153), 1));
    EXPECT_THAT(Rgb(24, 4), NearColor(glm::ivec3(51, 51, 51), 1));
    // One instance, drawn once for each view.
    EXPECT_EQ(renderer->lastFrame().meshDraws, 2);
}

}  // namespace
}  // namespace engine::test
