/*
 * Blends a widget's colour, alpha included, between two values. Cache chooses the widget on first
 * use, and the getter, the setter and the per-step update all work on that choice.
 */
#include "game/ui/tween/TweenColor.h"

#include <algorithm>

namespace Trickfield {

void TweenColor::Cache() {
    if (cached_) {
        return;
    }
    // The search is not repeated, even if it finds nothing, so later changes to the object's
    // widgets go unnoticed.
    cached_ = true;
    image_ = GetComponent<engine::Image>();
    if (image_) {
        return;
    }
    label_ = GetComponent<engine::TextLabel>();
    if (!label_) {
        // Reached only when the object itself has neither an image nor a label.
        image_ = gameObject().GetComponentInChildren<engine::Image>(true);
    }
}

engine::Color TweenColor::value() {
    Cache();
    if (auto* image = image_.get()) {
        return image->color;
    }
    if (auto* label = label_.get()) {
        return label->color;
    }
    return engine::Color::White();
}

void TweenColor::SetValue(const engine::Color& color) {
    Cache();
    if (auto* image = image_.get()) {
        image->color = color;
    } else if (auto* label = label_.get()) {
        label->color = color;
    }
}

void TweenColor::OnUpdate(float factor, bool /*isFinished*/) {
    // An overshooting factor is cut to the range 0 to 1, so no channel leaves the span between its
    // two ends.
    const float f = std::clamp(factor, 0.0f, 1.0f);
    SetValue({from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
              from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f});
}

TweenColor* TweenColor::Begin(engine::SceneObject& object, float duration,
                              const engine::Color& color) {
    return UITweener::Begin<TweenColor>(object, duration, [&](TweenColor& tween) {
        tween.from = tween.value();
        tween.to = color;
    });
}

}  // namespace Trickfield
