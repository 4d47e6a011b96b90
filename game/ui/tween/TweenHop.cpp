/*
 * Moves an object along a straight path and adds a vertical offset that is recomputed from its
 * current height at each step, so every step depends on where the previous one left it.
 */
#include "game/ui/tween/TweenHop.h"

#include "game/ui/tween/TweenedPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

namespace Trickfield {

float TweenHop::HopHeight() {
    // Standing 10 above the target with a curvature of 0.72 gives 7.2; below the target the result
    // is negative.
    hopHeight = (value().y - to.y) * curvature;
    return hopHeight;
}

engine::Transform& TweenHop::cachedTransform() {
    if (mTrans == nullptr) {
        mTrans = &transform();
    }
    return *mTrans;
}

glm::vec3 TweenHop::value() {
    return ReadTweenedPosition(cachedTransform(), worldSpace);
}

void TweenHop::SetValue(const glm::vec3& position) {
    WriteTweenedPosition(cachedTransform(), worldSpace, position);
}

void TweenHop::OnUpdate(float factor, bool /*isFinished*/) {
    // This weight rises from 0 at factor 0 to about 1.26 at factor 1.
    const float arc = std::atan(factor * std::numbers::pi_v<float>);
    const float height = HopHeight();  // from the position before this step moves it
    const glm::vec3 along = glm::mix(from, to, std::clamp(factor, 0.0f, 1.0f));
    SetValue(along + glm::vec3(0.0f, arc * height, 0.0f));
}

TweenHop* TweenHop::Begin(engine::SceneObject& object, float duration, const glm::vec3& pos) {
    return UITweener::Begin<TweenHop>(object, duration, [&](TweenHop& tween) {
        tween.from = tween.value();
        tween.to = pos;
    });
}

}  // namespace Trickfield
