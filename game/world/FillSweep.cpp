/*
 * Advances progress_ from 0 to 1 and draws the remainder as a radial fill; enabling starts it
 * afresh.
 */
#include "game/world/FillSweep.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Trickfield {

void FillSweep::OnEnable() {
    progress_ = 0.0f;
    Show();
}

void FillSweep::Update() {
    const float speed = controller != nullptr ? controller->speed : 1.0f;
    // With duration 1 and speed 0.5, a frame of 0.1 seconds adds 0.05. A duration of zero or less
    // leaves progress_ where it is.
    if (duration > 0.0f) {
        progress_ =
            std::min(1.0f, progress_ + static_cast<float>(time().deltaTime()) * speed / duration);
    }
    Show();
}

void FillSweep::Show() {
    if (image == nullptr) {
        return;
    }
    image->fillMethod = engine::Image::FillMethod::Radial;
    image->SetFillAmount(1.0f - progress_);
    if (colours != nullptr) {
        image->color = colours->ColourAt(progress_);
    }
}

}  // namespace Trickfield
