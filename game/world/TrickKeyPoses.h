#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AllEnums.h"

namespace engine {
class Animator;
class AnimationController;
class Transform;
}  // namespace engine

namespace Trickfield {

class HoopOnTrack;

// The moment of a trick that pictures it (its thumbnail): the state and time of each animator,
// the "Trick" value that holds the rider there, the gait, and whether the hoop stands in it.
struct KeyPose {
    std::string riderState;
    float riderTime = 0.0f;
    int trick = 0;
    std::string horseState;
    float horseTime = 0.0f;
    float gait = 0.0f;  // 0 trot, 1 run
    bool hoop = false;
};

// What puts the ring in a key pose: the gameplay screen's characters and the hoop.
struct RingPieces {
    engine::Transform* rider = nullptr;
    engine::Transform* saddle = nullptr;      // the horse's characterSupport
    engine::Transform* groundSpot = nullptr;  // playerPostionref
    engine::Animator* riderAnimator = nullptr;
    engine::Animator* horseAnimator = nullptr;
    engine::AnimationController* riderParameters = nullptr;
    engine::AnimationController* horseParameters = nullptr;
    engine::Transform* horse = nullptr;
    engine::Transform* hoop = nullptr;  // flamingHoopTransform
    HoopOnTrack* hoopTrack = nullptr;
};

// The key pose of every trick, read from World/KeyPoses (by trick type name).
class TrickKeyPoses {
public:
    static std::map<TrickType, KeyPose> Read(std::string_view text,
                                             std::vector<std::string>& problems);

    // Puts both characters in the pose: shown, the rider in the saddle, each animator at its
    // state and time, with the parameters that keep them there; the hoop placed round the horse
    // if the pose has it. False (and nothing changed) if a state is unknown.
    static bool Apply(const KeyPose& pose, const RingPieces& ring);
};

}  // namespace Trickfield
