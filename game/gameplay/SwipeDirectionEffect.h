#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Trickfield {

class TweenPositionAdvanced;

// The looping arrow of a swipe hint: two arrows that each run pos1 -> pos2, then pos2 -> pos3,
// then start over.
class SwipeDirectionEffect : public engine::Component {
public:
    TweenPositionAdvanced* set1 = nullptr;
    TweenPositionAdvanced* set2 = nullptr;
    engine::Transform* pos1 = nullptr;
    engine::Transform* pos2 = nullptr;
    engine::Transform* pos3 = nullptr;

    // Restarts one arrow on the leg that follows the one it just finished.
    void Restart(TweenPositionAdvanced& tween);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Loop();
    void RestartIfArrived(TweenPositionAdvanced* tween);

    engine::RoutineHandle loop_;
};

}  // namespace Trickfield
