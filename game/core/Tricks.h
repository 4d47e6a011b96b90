#pragma once

#include <vector>

#include "game/core/Trick.h"

namespace Trickfield {

// The trick catalogue. The list holds the tricks in TrickType order from 1, so the trick of type k
// sits at index k - 1; thumbnails and the unlock evaluation rely on that.
class Tricks {
public:
    std::vector<Trick> trick;

    // Resets the player's progress: every trick back to 0 practised, and every trick locked except
    // the two starter tricks, which keep whatever unlock flag they had.
    void ClearSavedData();

    // Sets each trick's totalDuration to the sum of its steps' durations (0 without steps).
    void SetTrickDuration();

    // Unlocks every trick and marks it fully practised.
    void UnlockAllTricks();
};

}  // namespace Trickfield
