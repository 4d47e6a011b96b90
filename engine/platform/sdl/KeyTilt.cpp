#include "engine/platform/sdl/KeyTilt.h"

#include <cmath>

namespace engine {

void KeyTilt::Level() {
    left_ = false;
    right_ = false;
    value_ = 0.0f;
}

float KeyTilt::Advance(double seconds) {
    const float target = kFullTiltG * ((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f));
    const double step = seconds > 0.0 ? 1.0 - std::exp(-seconds / kEaseSeconds) : 0.0;
    value_ += (target - value_) * static_cast<float>(step);
    // Close enough is level: the balance should not drift on a remainder nobody can feel.
    if (target == 0.0f && std::fabs(value_) < 1e-4f) {
        value_ = 0.0f;
    }
    return value_;
}

}  // namespace engine
