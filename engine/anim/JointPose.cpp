#include "engine/anim/JointPose.h"

#include <cstddef>

namespace engine {

JointPose Mix(const JointPose& a, const JointPose& b, float t) {
    JointPose mixed;
    mixed.offset = a.offset + (b.offset - a.offset) * t;
    // The short way round: a quaternion and its negation are the same turn.
    glm::quat to = b.turn;
    if (glm::dot(a.turn, to) < 0.0f) {
        to = -to;
    }
    mixed.turn = glm::normalize(a.turn * (1.0f - t) + to * t);
    return mixed;
}

void MixPoses(std::span<const JointPose> a, std::span<const JointPose> b, float t,
              std::span<JointPose> out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = Mix(a[i], b[i], t);
    }
}

}  // namespace engine
