/*
 * Advances a phase by unscaled frame time and writes it as a local rotation about z, replacing any
 * other, from zero at each enable.
 */
#include "game/world/Turning.h"

#include <cmath>
#include <numbers>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Trickfield {

void Turning::OnEnable() {
    phase_ = 0.0f;
    TurnTo(0.0f);
}

void Turning::Update() {
    const float seconds = static_cast<float>(time().unscaledDeltaTime());
    if (mode == Mode::Spin) {
        phase_ = std::fmod(phase_ + degrees * seconds, 360.0f);
        TurnTo(phase_);
    } else if (period > 0.0f) {
        // Here the phase is a fraction of one swing: with a period of 1.4, 0.35 seconds make 0.25,
        // the farthest turn.
        phase_ = std::fmod(phase_ + seconds / period, 1.0f);
        TurnTo(degrees * std::sin(2.0f * std::numbers::pi_v<float> * phase_));
    }
}

void Turning::TurnTo(float angle) {
    transform().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace Trickfield
