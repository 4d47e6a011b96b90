/*
 * Moves two arrows along a path of two legs. OnEnable rewinds both and starts a loop that looks at
 * each arrow every frame and hands an arrived one to Restart; OnDisable stops that loop.
 */
#include "game/gameplay/SwipeDirectionEffect.h"

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/tween/TweenPositionAdvanced.h"

namespace Trickfield {

void SwipeDirectionEffect::OnEnable() {
    for (TweenPositionAdvanced* tween : {set1, set2}) {
        if (tween != nullptr) {
            tween->ResetToBeginning();
            tween->SetEnabled(true);
        }
    }
    if (gameObject().activeInHierarchy()) {
        loop_ = StartRoutine(Loop());
    }
}

void SwipeDirectionEffect::OnDisable() {
    StopRoutine(loop_);
    loop_ = {};
}

engine::Routine SwipeDirectionEffect::Loop() {
    while (isActiveAndEnabled()) {
        RestartIfArrived(set1);
        RestartIfArrived(set2);
        co_await engine::NextFrame();
    }
}

void SwipeDirectionEffect::RestartIfArrived(TweenPositionAdvanced* tween) {
    if (tween == nullptr || tween->to == nullptr) {
        return;
    }
    // Arrival is a distance of at most 0.1, as floating-point positions need not match exactly.
    if (glm::distance(tween->value(), tween->to->position()) <= 0.1f) {
        Restart(*tween);
    }
}

void SwipeDirectionEffect::Restart(TweenPositionAdvanced& tween) {
    tween.ResetToBeginning();
    // The else matters: this branch sets from to pos2, and a separate second test would switch the
    // arrow straight back to the first leg.
    if (tween.from == pos1) {
        tween.from = pos2;
        tween.to = pos3;
    } else if (tween.from == pos2) {
        tween.from = pos1;
        tween.to = pos2;
    }
    tween.SetEnabled(true);
    tween.PlayForward();
}

}  // namespace Trickfield
