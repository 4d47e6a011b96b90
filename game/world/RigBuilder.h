#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/geometry/MeshBuilder.h"
#include "game/world/RigDescription.h"

namespace engine {
class Engine;
class MeshLibrary;
class SceneObject;
}  // namespace engine

namespace Trickfield {

class EffectLibrary;

// Turns a rig description into scene objects: one object per joint at its pivot, carrying the
// joint's solids baked into one shared mesh (and a second one for its glowing solids), its
// effect, and its child joints; a merged joint bakes its whole subtree into its own meshes.
class RigBuilder {
public:
    RigBuilder(engine::Engine& engine, const EffectLibrary* effects);

    // Builds the rig's joints under `parent`; returns the objects made for its top joints.
    std::vector<engine::SceneObject*> Build(const RigDescription& rig, engine::SceneObject& parent);

private:
    struct Placement {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Where copy `copy` of the joint sits in its parent's frame.
    Placement Place(const RigJoint& joint, int copy, std::uint32_t instance) const;

    // Solids gathered for one object, by how much they glow.
    struct Bake {
        std::map<float, engine::MeshBuilder> builders;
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
    void ApplyEffect(const std::string& effect, engine::SceneObject& object);

    engine::Engine& engine_;
    engine::MeshLibrary& meshes_;
    const EffectLibrary* effects_;
    std::string rigName_;
};

}  // namespace Trickfield
