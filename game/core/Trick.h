#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ActionAndDuration.h"
#include "game/core/AllEnums.h"

namespace Trickfield {

struct SavedTrickAccess;

// One trick of the catalogue: what it asks of the player, how it is shown, what it earns and
// unlocks at, and how far the player has practised it. Fields are in saved-form order.
class Trick {
public:
    std::string name;
    bool isUnlocked = false;
    TrickType trickType = TrickType::none;
    float totalDuration = 3.0f;  // seconds of practice needed; the sum of the steps' durations
    std::vector<ActionAndDuration> actionAndDuration;
    bool isBalancingRequired = true;
    bool isReadyToPerform = false;  // follows practiceProgress, see SetPracticeProgress
    std::int32_t positionInTheSlider = 0;
    HorseMoveType horseMoveType = HorseMoveType::Trot;
    bool isSittingPosture = false;
    bool isOneShotAnimation = false;

private:
    float practiceProgress = 0.0f;  // seconds practised so far

public:
    std::int32_t reward = 0;
    std::int32_t pointsToUnlock = 0;

    float PracticeProgress() const { return practiceProgress; }

    // Stores the progress capped at totalDuration (there is no lower bound) and marks the trick
    // ready to perform exactly when the stored value has reached totalDuration.
    void SetPracticeProgress(float value);

    bool operator==(const Trick&) const = default;

private:
    // Reading saved progress restores the stored value as it was written, without the cap.
    friend struct SavedTrickAccess;
};

}  // namespace Trickfield
