/*
 * Blends an object's local scale between two ends, with Begin starting from the scale the object
 * has at that moment.
 */
#include "game/ui/tween/TweenScale.h"

namespace Trickfield {

engine::Transform& TweenScale::cachedTransform() {
    if (mTrans == nullptr) {
        mTrans = &transform();
    }
    return *mTrans;
}

void TweenScale::OnUpdate(float factor, bool /*isFinished*/) {
    // Nothing clamps the factor: 1.1 between 1 and 2 gives 2.1.
    SetValue(from * (1.0f - factor) + to * factor);
}

TweenScale* TweenScale::Begin(engine::SceneObject& object, float duration, const glm::vec3& scale) {
    return UITweener::Begin<TweenScale>(object, duration, [&](TweenScale& tween) {
        tween.from = tween.value();
        tween.to = scale;
    });
}

}  // namespace Trickfield
