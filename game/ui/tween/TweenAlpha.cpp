/*
 * Fades a label or image by writing its alpha directly. Reads and writes both go through Cache,
 * which picks the widget on first use, and OnUpdate turns the tween's factor into an alpha.
 */
#include "game/ui/tween/TweenAlpha.h"

#include <algorithm>

namespace Trickfield {

void TweenAlpha::Cache() {
    // Looked up once; a widget destroyed later simply stops being faded.
    if (cached_) {
        return;
    }
    // Set even when nothing is found, so a widget added after the first use is not picked up.
    cached_ = true;
    label_ = GetComponent<engine::TextLabel>();
    if (!label_) {
        image_ = GetComponent<engine::Image>();
    }
}

float TweenAlpha::value() {
    Cache();
    if (auto* label = label_.get()) {
        return label->color.a;
    }
    if (auto* image = image_.get()) {
        return image->color.a;
    }
    return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
    Cache();
    if (auto* label = label_.get()) {
        label->color.a = alpha;
    } else if (auto* image = image_.get()) {
        image->color.a = alpha;
    }
}

void TweenAlpha::OnUpdate(float factor, bool /*isFinished*/) {
    // Clamping keeps the alpha between the two ends; from 1 to 0, a factor of 0.25 gives 0.75.
    const float f = std::clamp(factor, 0.0f, 1.0f);
    SetValue(from + (to - from) * f);
}

TweenAlpha* TweenAlpha::Begin(engine::SceneObject& object, float duration, float alpha) {
    return UITweener::Begin<TweenAlpha>(object, duration, [&](TweenAlpha& tween) {
        tween.from = tween.value();
        tween.to = alpha;
    });
}

}  // namespace Trickfield
