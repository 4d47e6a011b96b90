#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/geometry/MeshBuilder.h"
#include "engine/geometry/PrimitiveShape.h"
#include "engine/render/Mesh.h"
#include "engine/render/RigRenderer.h"
#include "game/world/RigDescription.h"

namespace engine {
class Engine;
class MeshLibrary;
class SceneObject;
}  // namespace engine

namespace Trickfield {

class EffectLibrary;

// Turns a rig description into scene objects: one object per joint at its pivot, carrying its
// effect and its child joints; a merged joint bakes its whole subtree's solids into its own.
// The solids of every joint go into one mesh for the whole rig, drawn by a rig renderer on the
// object the rig is built under: each joint's lit solids are one part of it that follows the
// joint, its glowing solids another. A rig of more parts than one renderer draws takes several.
class RigBuilder {
public:
    RigBuilder(engine::Engine& engine, const EffectLibrary* effects);

    // Builds the rig's joints under `parent`, and its renderers on `parent`; returns the
    // objects made for its top joints.
    std::vector<engine::SceneObject*> Build(const RigDescription& rig, engine::SceneObject& parent);

private:
    struct Placement {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Where copy `copy` of the joint sits in its parent's frame.
    Placement Place(const RigJoint& joint, int copy, std::uint32_t instance) const;

    // A solid where it sits in its object's frame; baked only when the rig's mesh is built.
    struct Solid {
        engine::PrimitiveShape shape;
        glm::mat4 placement{1.0f};
    };
    using Solids = std::vector<Solid>;
    // Solids gathered for one object, by how much they glow.
    struct Bake {
        std::map<float, Solids> solids;
        std::map<float, std::string> keys;
    };
    void BuildJoint(const RigJoint& joint, engine::SceneObject& parent, std::uint32_t instance,
                    std::vector<engine::SceneObject*>* made);
    void AddParts(const RigJoint& joint, const glm::mat4& frame, std::uint32_t instance,
                  Bake& bake) const;
    // A merged subtree: the joint's children baked in, their effects still given objects.
    void AddSubtree(const RigJoint& joint, const glm::mat4& frame, std::uint32_t instance,
                    Bake& bake, engine::SceneObject& root);
    void Finish(Bake& bake, engine::SceneObject& object);
    // Adds one part, moving with `object`, to the rig's mesh.
    void AddToRig(engine::SceneObject& object, float glow, Solids solids, const std::string& key);
    // Hands the parts gathered so far to a new renderer on the rig's holder; their solids are
    // baked into one mesh unless the mesh library already has it under the same key.
    void FinishRig();
    static engine::Mesh BakeParts(const std::vector<Solids>& parts);
    void ApplyEffect(const std::string& effect, engine::SceneObject& object);

    engine::Engine& engine_;
    engine::MeshLibrary& meshes_;
    const EffectLibrary* effects_;
    std::string rigName_;

    // The rig's mesh as it is gathered, under a key naming every part's solids and number.
    struct Merged {
        std::vector<Solids> solids;  // one list per part
        std::string key;
        std::vector<engine::RigRenderer::Part> parts;
    };
    engine::SceneObject* holder_ = nullptr;
    Merged merged_;
};

}  // namespace Trickfield
