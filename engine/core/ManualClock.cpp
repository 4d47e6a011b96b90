/*
 * Keeps one time point that moves only through Set and Advance; a negative step goes back.
 */
#include "engine/core/ManualClock.h"

namespace engine {

ManualClock::TimePoint ManualClock::Now() const {
    return now_;
}

void ManualClock::Set(TimePoint now) {
    now_ = now;
}

void ManualClock::Advance(std::chrono::system_clock::duration by) {
    now_ += by;
}

}  // namespace engine
