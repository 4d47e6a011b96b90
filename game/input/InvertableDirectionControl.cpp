/*
 * Flips the wrapped control's on/off directions and its vector by the same two flags, reading both
 * afresh on each call.
 */
#include "game/input/InvertableDirectionControl.h"

namespace Trickfield {

InvertableDirectionControl::InvertableDirectionControl(const IDirectionControl& control,
                                                       bool invertX, bool invertY)
    : invertX(invertX), invertY(invertY), control_(control) {}

bool InvertableDirectionControl::Up() const {
    // Unequal acts as exclusive or: the reading passes unchanged while the flag is off and is
    // negated while it is on.
    return control_.Up() != invertY;
}
bool InvertableDirectionControl::Down() const {
    return control_.Down() != invertY;
}
bool InvertableDirectionControl::Left() const {
    return control_.Left() != invertX;
}
bool InvertableDirectionControl::Right() const {
    return control_.Right() != invertX;
}

glm::vec2 InvertableDirectionControl::Value() const {
    const glm::vec2 value = control_.Value();
    // Reflects about 0.5, so 0 becomes 1, 0.25 becomes 0.75, and the range 0 to 1 maps onto
    // itself.
    return {invertX ? 1.0f - value.x : value.x, invertY ? 1.0f - value.y : value.y};
}

}  // namespace Trickfield
