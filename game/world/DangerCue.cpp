/*
 * Scales and squares off a row of dots by an animation parameter, working from the sizes recorded
 * in Start so that growth does not build up from frame to frame.
 */
#include "game/world/DangerCue.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Trickfield {

void DangerCue::Start() {
    sizes_.clear();
    for (engine::Image* image : images) {
        sizes_.push_back(image->gameObject().rectTransform()->sizeDelta.x);
    }
}

void DangerCue::LateUpdate() {
    if (controller != nullptr) {
        Apply(controller->GetFloat(parameter));
    }
}

void DangerCue::Apply(float value) {
    // Covers a call to Apply before Start has run, and a change in the number of images.
    if (sizes_.size() != images.size()) {
        Start();
    }
    // std::clamp would let NaN through to the sizes, so a value that is not finite counts as
    // level.
    const float closeness = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    // With `largest` at 1.6, a value of 0.5 gives 1.3: a dot 10 wide becomes 13, with a radius of
    // 6.5 while round.
    const float grow = 1.0f + (largest - 1.0f) * closeness;
    const float corner = closeness >= squareFrom ? kSquareCorner : 0.5f;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const float size = sizes_[i] * grow;
        images[i]->gameObject().rectTransform()->sizeDelta = {size, size};
        images[i]->cornerRadius = size * corner;
    }
}

}  // namespace Trickfield
