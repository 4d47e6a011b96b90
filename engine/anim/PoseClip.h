#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/JointPose.h"

namespace engine {

// A keyframed movement of a whole rig: at each key time, every joint's turn (Euler angles in
// degrees, in the engine's z-x-y order) and offset from its rest pose. Between keys the values
// follow a smooth curve through the keys (or straight lines); a looping clip runs from its last
// key back round to its first at `duration`, a one-shot clip holds its last key.
class PoseClip {
public:
    enum class Curve { Smooth, Linear };

    PoseClip(std::string name, std::size_t jointCount);

    const std::string& name() const { return name_; }
    float duration = 1.0f;
    bool loop = false;
    Curve curve = Curve::Smooth;

    // Adds a key; keys are added in time order. `turns` and `offsets` hold one value per joint.
    void AddKey(float time, std::span<const glm::vec3> turns, std::span<const glm::vec3> offsets);
    std::size_t keyCount() const { return times_.size(); }
    float keyTime(std::size_t key) const { return times_[key]; }
    std::size_t jointCount() const { return jointCount_; }
    // Whether any key moves the joint away from its rest pose.
    bool Moves(std::size_t joint) const { return moves_[joint] != 0; }

    // The pose at `time` seconds into the clip, written into `pose` (one entry per joint).
    // Allocates nothing.
    void Sample(float time, std::span<JointPose> pose) const;

private:
    float Wrap(float time) const;
    glm::vec3 Interpolate(const std::vector<glm::vec3>& values, std::size_t joint, std::size_t a,
                          std::size_t b, float u, float span) const;
    // The key before `key`, or after it, as the curve sees it (wrapping round for a loop).
    std::size_t Neighbour(std::size_t key, int step) const;
    float TimeOf(std::size_t key, int wraps) const;

    std::string name_;
    std::size_t jointCount_ = 0;
    std::vector<float> times_;
    std::vector<glm::vec3> turns_;    // key-major: key * jointCount + joint
    std::vector<glm::vec3> offsets_;  // the same layout
    std::vector<unsigned char> moves_;
};

}  // namespace engine
