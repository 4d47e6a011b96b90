#include "game/world/Sway.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Trickfield {

void Sway::Awake() {
    home_ = transform().localPosition;
}

void Sway::Update() {
    if (period <= 0.0f) {
        return;
    }
    phase_ = std::fmod(phase_ + static_cast<float>(time().unscaledDeltaTime()) / period, 1.0f);
    const float angle = phase_ * 6.28318530718f;
    if (path == Path::ToAndFro) {
        transform().localPosition = home_ + reach * std::sin(angle);
    } else {
        // Clockwise from the top, the way a circle is drawn on the screen.
        transform().localPosition =
            home_ + glm::vec3(std::sin(angle), std::cos(angle), 0.0f) * reach.x;
    }
}

}  // namespace Trickfield
