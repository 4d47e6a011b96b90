/*
 * Answers each call with the C++ library's current system time.
 */
#include "engine/core/SystemClock.h"

namespace engine {

std::chrono::system_clock::time_point SystemClock::Now() const {
    return std::chrono::system_clock::now();
}

}  // namespace engine
