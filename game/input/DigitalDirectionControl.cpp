/*
 * Passes the four on/off directions of a wrapped control straight through and builds the vector
 * from the same live reads; only a reference is kept, so the wrapped control must outlive this
 * one.
 */
#include "game/input/DigitalDirectionControl.h"

namespace Trickfield {

DigitalDirectionControl::DigitalDirectionControl(const IDigitalDirectionControl& control)
    : control_(control) {}

bool DigitalDirectionControl::Up() const {
    return control_.Up();
}
bool DigitalDirectionControl::Down() const {
    return control_.Down();
}
bool DigitalDirectionControl::Left() const {
    return control_.Left();
}
bool DigitalDirectionControl::Right() const {
    return control_.Right();
}

glm::vec2 DigitalDirectionControl::Value() const {
    return {control_.Right() ? 1.0f : 0.0f, control_.Down() ? 1.0f : 0.0f};
}

}  // namespace Trickfield
