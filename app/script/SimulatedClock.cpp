/*
 * Adds the seconds a callback reports, asked afresh on every call, to a fixed start.
 */
#include "app/script/SimulatedClock.h"

namespace sim {

std::chrono::system_clock::time_point SimulatedClock::Now() const {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(elapsed_()));
}

}  // namespace sim
