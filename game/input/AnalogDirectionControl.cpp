/*
 * Answers each query from the wrapped control's current value: (0.3, -0.2) reads as right and up,
 * and a component of exactly 0 as neither of its two directions.
 */
#include "game/input/AnalogDirectionControl.h"

namespace Trickfield {

// Keeps only a reference, so the wrapped control must outlive this object.
AnalogDirectionControl::AnalogDirectionControl(const IAnalogDirectionControl& control)
    : control_(control) {}

bool AnalogDirectionControl::Up() const {
    return control_.Value().y < 0.0f;
}
bool AnalogDirectionControl::Down() const {
    return control_.Value().y > 0.0f;
}
bool AnalogDirectionControl::Left() const {
    return control_.Value().x < 0.0f;
}
bool AnalogDirectionControl::Right() const {
    return control_.Value().x > 0.0f;
}
glm::vec2 AnalogDirectionControl::Value() const {
    return control_.Value();
}

}  // namespace Trickfield
