/*
 * Keeps a trick's practice progress and its ready flag in step.
 */
#include "game/core/Trick.h"

#include <algorithm>

namespace Trickfield {

void Trick::SetPracticeProgress(float value) {
    practiceProgress = std::min(value, totalDuration);
    // Storing a lower value later clears the flag again.
    isReadyToPerform = practiceProgress >= totalDuration;
}

}  // namespace Trickfield
