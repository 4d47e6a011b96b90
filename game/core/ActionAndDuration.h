#pragma once

#include "game/core/AllEnums.h"

namespace Trickfield {

// One step of a trick: the input the player gives and how long the step's animation runs.
struct ActionAndDuration {
    InputAction action = InputAction::none;
    float duration = 0.0f;  // seconds

    bool operator==(const ActionAndDuration&) const = default;
};

}  // namespace Trickfield
