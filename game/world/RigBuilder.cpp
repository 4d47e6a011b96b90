/*
 * Builds a tree of scene objects from a rig description and gathers the solids of all its joints
 * into as few meshes as the renderer's part limit allows. BuildJoint makes one object per copy,
 * collects its solids by glow in a Bake, and Finish hands each glow group to AddToRig as one part
 * of merged_. FinishRig turns merged_ into a RigRenderer on the holder, either when the limit is
 * reached or at the end of Build. A joint marked merge has its whole subtree baked into its own
 * object by AddSubtree, so its descendants cannot move separately.
 */
#include "game/world/RigBuilder.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/geometry/MeshLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/world/EffectLibrary.h"

namespace Trickfield {

namespace {

// A repeatable scramble of a copy's number, for its jitter and its pick of colours.
std::uint32_t Scramble(std::uint32_t value) {
    // Depends on nothing but the input, so a rig comes out the same on every build. Zero stays
    // zero.
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return value;
}

// Dropping 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives 0 up to just
// under 1, and the last step stretches that to -1 up to just under 1.
float Unit(std::uint32_t value) {
    return static_cast<float>(Scramble(value) >> 8) / 16777216.0f * 2.0f - 1.0f;
}

// Turns first, then moves, so the position is not affected by the rotation.
glm::mat4 Matrix(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// Writes the three upper rows, column by column; the bottom row is the same for every placement
// made here. Four significant digits are kept, so placements that differ by less read the same in
// the mesh key.
std::string Describe(const glm::mat4& m) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "[%.4g %.4g %.4g %.4g %.4g %.4g %.4g %.4g %.4g %.4g %.4g %.4g]", m[0][0], m[0][1],
                  m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2], m[3][0], m[3][1],
                  m[3][2]);
    return text;
}

}  // namespace

// `effects` may be null; a joint that names an effect is then logged as an error.
RigBuilder::RigBuilder(engine::Engine& engine, const EffectLibrary* effects)
    : engine_(engine), meshes_(engine.Service<engine::MeshLibrary>()), effects_(effects) {}

std::vector<engine::SceneObject*> RigBuilder::Build(const RigDescription& rig,
                                                    engine::SceneObject& parent) {
    // Clears what an earlier Build left behind, so one builder can make several rigs in turn.
    rigName_ = rig.name;
    holder_ = &parent;
    merged_ = {};
    std::vector<engine::SceneObject*> made;
    for (const RigJoint& joint : rig.joints) {
        // Only the top-level joints' objects are returned, one for each copy; deeper calls pass
        // null for `made`.
        BuildJoint(joint, parent, 1u, &made);
    }
    FinishRig();
    return made;
}

RigBuilder::Placement RigBuilder::Place(const RigJoint& joint, int copy,
                                        std::uint32_t instance) const {
    // Three numbers in a row are used per instance, so the axes differ and neighbouring instances
    // do not overlap: 5 uses 16, 17, 18 and 6 uses 19, 20, 21.
    const glm::vec3 jitter =
        joint.jitter *
        glm::vec3(Unit(instance * 3u + 1u), Unit(instance * 3u + 2u), Unit(instance * 3u + 3u));
    const glm::quat own = engine::QuaternionFromEuler(joint.rotation);
    Placement placement;
    const RigRepeat& repeat = joint.repeat;
    switch (repeat.kind) {
        case RigRepeat::Kind::None:
            placement.position = joint.position + jitter;
            placement.rotation = own;
            break;
        case RigRepeat::Kind::Row:
            placement.position = joint.position + repeat.step * static_cast<float>(copy) + jitter;
            placement.rotation = own;
            break;
        case RigRepeat::Kind::Around: {
            // Without a step of their own the copies share the full circle: 8 copies stand 45
            // degrees apart. A count of zero never gets here, since the callers' loops do not run.
            const float step = repeat.stepDegrees != 0.0f
                                   ? repeat.stepDegrees
                                   : 360.0f / static_cast<float>(repeat.count);
            const float angle = glm::radians(repeat.startDegrees + step * static_cast<float>(copy));
            const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
            glm::vec3 facing = -out;
            if (repeat.facing == RigRepeat::Facing::Outward) {
                facing = out;
            } else if (repeat.facing == RigRepeat::Facing::Along) {
                facing = {-std::sin(angle), 0.0f, std::cos(angle)};
            }
            // A turn about y by yaw carries forward (+z) to (sin yaw, 0, cos yaw).
            const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
            const glm::quat face = engine::QuaternionFromEuler({0.0f, yaw, 0.0f});
            // The joint's position and jitter are measured in the turned frame, where +z is the
            // way the copy faces. At angle 0 with radius 6, facing inward, a position of (0, 0, 1)
            // ends at (5, 0, 0).
            placement.position = out * repeat.radius + face * (joint.position + jitter);
            placement.rotation = face * own;
            break;
        }
    }
    return placement;
}

void RigBuilder::BuildJoint(const RigJoint& joint, engine::SceneObject& parent,
                            std::uint32_t instance, std::vector<engine::SceneObject*>* made) {
    const int copies = joint.repeat.kind == RigRepeat::Kind::None ? 1 : joint.repeat.count;
    for (int copy = 0; copy < copies; ++copy) {
        // Mixes the parent's number with the copy's; overflow wraps harmlessly, as the type is
        // unsigned. AddSubtree uses the same formula, so switching merge on or off keeps each
        // copy's jitter and colours. The two must change together.
        const std::uint32_t id = instance * 1000003u + static_cast<std::uint32_t>(copy);
        const Placement placement = Place(joint, copy, id);
        std::string name = copies > 1 ? joint.name + std::to_string(copy) : joint.name;
        engine::SceneObject& object =
            parent.scene().CreateObject(std::move(name), &parent.transform());
        object.transform().localPosition = placement.position;
        object.transform().localRotation = placement.rotation;
        if (made != nullptr) {
            made->push_back(&object);
        }
        Bake bake;
        // The object already carries the placement, so its own parts start from the identity.
        AddParts(joint, glm::mat4(1.0f), id, bake);
        if (joint.merge) {
            for (const RigJoint& child : joint.children) {
                AddSubtree(child, glm::mat4(1.0f), id, bake, object);
            }
        }
        Finish(bake, object);
        ApplyEffect(joint.effect, object);
        if (!joint.merge) {
            for (const RigJoint& child : joint.children) {
                BuildJoint(child, object, id, nullptr);
            }
        }
    }
}

void RigBuilder::AddParts(const RigJoint& joint, const glm::mat4& frame, std::uint32_t instance,
                          Bake& bake) const {
    std::uint32_t index = 0;
    for (const RigPart& part : joint.parts) {
        engine::PrimitiveShape shape = part.shape;
        if (!part.colors.empty()) {
            // The index counts parts without a choice of colours as well, so giving one part a
            // palette does not shift the picks of the others.
            shape.color = part.colors[Scramble(instance * 7u + index) % part.colors.size()];
        }
        ++index;
        const glm::mat4 placement =
            frame * Matrix(part.position, engine::QuaternionFromEuler(part.rotation));
        // The key and the solids grow side by side in the same order, so the key describes just
        // what will be baked. Glow is left out of it because it goes into the material, not the
        // mesh.
        bake.keys[part.glow] += shape.Key() + Describe(placement) + ";";
        bake.solids[part.glow].push_back({shape, placement});
    }
}

void RigBuilder::AddSubtree(const RigJoint& joint, const glm::mat4& frame, std::uint32_t instance,
                            Bake& bake, engine::SceneObject& root) {
    const int copies = joint.repeat.kind == RigRepeat::Kind::None ? 1 : joint.repeat.count;
    for (int copy = 0; copy < copies; ++copy) {
        const std::uint32_t id = instance * 1000003u + static_cast<std::uint32_t>(copy);
        const Placement placement = Place(joint, copy, id);
        // Accumulates the placements down from the merged root, so solids at any depth end up in
        // the root object's space.
        const glm::mat4 here = frame * Matrix(placement.position, placement.rotation);
        AddParts(joint, here, id, bake);
        if (!joint.effect.empty()) {
            // Baked scenery can still give off light and smoke: the effect gets an object.
            engine::SceneObject& holder = root.scene().CreateObject(
                copies > 1 ? joint.name + std::to_string(copy) : joint.name, &root.transform());
            // The holder hangs directly from the root, so it takes the whole accumulated
            // placement. Reading a rotation back from the matrix works because the frames hold
            // only turns and moves, no scale.
            holder.transform().localPosition = glm::vec3(here[3]);
            holder.transform().localRotation = glm::quat_cast(glm::mat3(here));
            ApplyEffect(joint.effect, holder);
        }
        for (const RigJoint& child : joint.children) {
            AddSubtree(child, here, id, bake, root);
        }
    }
}

void RigBuilder::Finish(Bake& bake, engine::SceneObject& object) {
    // Named references, not a structured binding: the browser's compiler cannot capture those.
    // Every solid the builder makes has triangles (it rounds its counts up), so a glow with a
    // solid is a part with something to draw.
    for (auto& entry : bake.solids) {
        const auto glow = entry.first;
        auto& solids = entry.second;
        if (!solids.empty()) {
            AddToRig(object, glow, std::move(solids), bake.keys[glow]);
        }
    }
}

void RigBuilder::AddToRig(engine::SceneObject& object, float glow, Solids solids,
                          const std::string& key) {
    // A full batch is closed before the number is taken, so the new part starts again from 0 in
    // the next renderer.
    if (merged_.parts.size() == engine::RigRenderer::kMaxParts) {
        FinishRig();
    }
    const auto part = static_cast<std::uint32_t>(merged_.parts.size());
    // Solids and parts must be added in step: BakeParts numbers vertices by position in `solids`,
    // and that number has to find the matching entry in the renderer's parts.
    merged_.solids.push_back(std::move(solids));
    engine::RigRenderer::Part& added = merged_.parts.emplace_back();
    added.object = &object;
    // A glow of 1 or more turns lighting off; below that the part is lit and glows as well.
    added.material.lit = glow < 1.0f;
    added.material.emission = glow;
    merged_.key += std::to_string(part) + ":" + key + "|";
}

void RigBuilder::FinishRig() {
    if (merged_.parts.empty() || holder_ == nullptr) {
        return;
    }
    auto& renderer = holder_->AddComponent<engine::RigRenderer>();
    // The bake reads merged_.solids, so the reset has to wait until after this call.
    renderer.mesh = meshes_.Get(merged_.key, [this] { return BakeParts(merged_.solids); });
    renderer.parts = std::move(merged_.parts);
    merged_ = {};
}

engine::Mesh RigBuilder::BakeParts(const std::vector<Solids>& parts) {
    engine::Mesh merged;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        engine::MeshBuilder builder;
        for (const Solid& solid : parts[part]) {
            builder.SetPlacement(solid.placement);
            solid.shape.AddTo(builder);
        }
        const engine::Mesh mesh = builder.Take();
        // Each part's indices count from its own first vertex, so they are shifted by the vertices
        // already merged: after a part of 24 vertices, index 3 becomes 27.
        const auto first = static_cast<std::uint32_t>(merged.vertices.size());
        for (engine::MeshVertex vertex : mesh.vertices) {
            vertex.part = static_cast<std::uint32_t>(part);
            merged.vertices.push_back(vertex);
        }
        for (const std::uint32_t index : mesh.indices) {
            merged.indices.push_back(first + index);
        }
    }
    return merged;
}

void RigBuilder::ApplyEffect(const std::string& effect, engine::SceneObject& object) {
    if (effect.empty()) {
        return;
    }
    // Looked up first because Apply also returns null for an effect that has only a ribbon. An
    // unknown name is logged and the object is kept without the effect.
    if (effects_ == nullptr || effects_->Find(effect) == nullptr) {
        engine_.log().Error(rigName_ + ": joint \"" + object.name() + "\" asks for the effect \"" +
                            effect + "\", which the effect library does not have");
        return;
    }
    effects_->Apply(effect, object);
}

}  // namespace Trickfield
