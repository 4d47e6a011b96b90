#pragma once

#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// How far one joint of a rig is moved from its rest pose: an offset added to its rest position
// and a turn applied after its rest rotation.
struct JointPose {
    glm::vec3 offset{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
};

// The pose a fraction `t` of the way from `a` to `b` (0 gives a, 1 gives b).
JointPose Mix(const JointPose& a, const JointPose& b, float t);
// Mixes whole poses joint by joint into `out`; all three have the same length.
void MixPoses(std::span<const JointPose> a, std::span<const JointPose> b, float t,
              std::span<JointPose> out);

}  // namespace engine
