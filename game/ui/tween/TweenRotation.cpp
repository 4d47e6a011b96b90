/*
 * Turns an object by writing its local rotation. The ends are kept as Euler angles while the
 * transform holds a quaternion, so capturing an end, applying one and updating all convert between
 * the two.
 */
#include "game/ui/tween/TweenRotation.h"

#include <algorithm>

#include <glm/common.hpp>

namespace Trickfield {

engine::Transform& TweenRotation::cachedTransform() {
    if (mTrans == nullptr) {
        mTrans = &transform();
    }
    return *mTrans;
}

void TweenRotation::SetStartToCurrentValue() {
    from = engine::EulerFromQuaternion(value());
}

void TweenRotation::SetEndToCurrentValue() {
    to = engine::EulerFromQuaternion(value());
}

void TweenRotation::SetCurrentValueToStart() {
    SetValue(engine::QuaternionFromEuler(from));
}

void TweenRotation::SetCurrentValueToEnd() {
    SetValue(engine::QuaternionFromEuler(to));
}

void TweenRotation::OnUpdate(float factor, bool /*isFinished*/) {
    // A curve value outside 0 to 1 stops at the nearer end, so 1.2 acts as 1.
    const float f = std::clamp(factor, 0.0f, 1.0f);
    if (quaternionLerp) {
        SetValue(glm::slerp(engine::QuaternionFromEuler(from), engine::QuaternionFromEuler(to), f));
    } else {
        // Each angle is mixed alone: from 350 to 10 the halfway point is 180, where slerp would
        // turn only 20 degrees in all.
        SetValue(engine::QuaternionFromEuler(glm::mix(from, to, f)));
    }
}

TweenRotation* TweenRotation::Begin(engine::SceneObject& object, float duration,
                                    const glm::quat& rotation) {
    return UITweener::Begin<TweenRotation>(object, duration, [&](TweenRotation& tween) {
        tween.from = engine::EulerFromQuaternion(tween.value());
        tween.to = engine::EulerFromQuaternion(rotation);
    });
}

}  // namespace Trickfield
