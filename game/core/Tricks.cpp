/*
 * Whole-list edits of the catalogue: resetting progress, deriving durations from steps and
 * unlocking everything.
 */
#include "game/core/Tricks.h"

namespace Trickfield {

namespace {

bool IsStarterTrick(const Trick& trick) {
    return trick.trickType == TrickType::Ombry_No_Hand ||
           trick.trickType == TrickType::Side_Hang_and_Wave;
}

}  // namespace

void Tricks::ClearSavedData() {
    for (Trick& each : trick) {
        // A trick whose totalDuration is 0 comes out ready, since 0 >= 0.
        each.SetPracticeProgress(0.0f);
        if (!IsStarterTrick(each)) {
            each.isUnlocked = false;
        }
    }
}

void Tricks::SetTrickDuration() {
    for (Trick& each : trick) {
        // Progress and the ready flag are not recomputed for the new duration.
        each.totalDuration = 0.0f;
        for (const ActionAndDuration& step : each.actionAndDuration) {
            each.totalDuration += step.duration;
        }
    }
}

void Tricks::UnlockAllTricks() {
    for (Trick& each : trick) {
        each.isUnlocked = true;
        // Uses totalDuration as it stands, so durations have to be set before this call.
        each.SetPracticeProgress(each.totalDuration);
    }
}

}  // namespace Trickfield
