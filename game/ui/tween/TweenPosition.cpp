/*
 * Moves an object in a straight line, in the space chosen by worldSpace, through the position
 * helpers shared with TweenHop.
 */
#include "game/ui/tween/TweenPosition.h"

#include "game/ui/tween/TweenedPosition.h"

namespace Trickfield {

engine::Transform& TweenPosition::cachedTransform() {
    if (mTrans == nullptr) {
        mTrans = &transform();
    }
    return *mTrans;
}

glm::vec3 TweenPosition::value() {
    return ReadTweenedPosition(cachedTransform(), worldSpace);
}

void TweenPosition::SetValue(const glm::vec3& position) {
    WriteTweenedPosition(cachedTransform(), worldSpace, position);
}

// Not clamped, so an overshooting curve carries the object past its ends.
void TweenPosition::OnUpdate(float factor, bool /*isFinished*/) {
    // From 0 to 10, a factor of 1.2 gives 0 * -0.2 + 10 * 1.2 = 12.
    SetValue(from * (1.0f - factor) + to * factor);
}

TweenPosition* TweenPosition::Begin(engine::SceneObject& object, float duration,
                                    const glm::vec3& pos) {
    return UITweener::Begin<TweenPosition>(object, duration, [&](TweenPosition& tween) {
        // Starting from the current position avoids a jump when the object is already away from
        // its old start.
        tween.from = tween.value();
        tween.to = pos;
    });
}

}  // namespace Trickfield
