/*
 * Turns a phase that wraps at 1 into a smooth wave driving scale and opacity together.
 */
#include "game/world/Pulse.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Trickfield {

void Pulse::Update() {
    if (period <= 0.0f) {
        return;
    }
    phase_ = std::fmod(phase_ + static_cast<float>(time().unscaledDeltaTime()) / period, 1.0f);
    // Phase 0 gives 0 (smallest, faintest), 0.25 gives 0.5 and 0.5 gives 1, then it falls back.
    const float wave = 0.5f - 0.5f * std::cos(phase_ * 6.28318530718f);
    const float scale = smallest + (largest - smallest) * wave;
    transform().localScale = {scale, scale, 1.0f};
    if (image != nullptr) {
        image->color.a = faintest + (brightest - faintest) * wave;
    }
}

}  // namespace Trickfield
