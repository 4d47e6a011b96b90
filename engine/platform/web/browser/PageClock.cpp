/*
 * Floors the page's fractional milliseconds to whole microseconds before making a time point of
 * them, so 1.5 ms after the epoch becomes 1500 microseconds.
 */
#include "engine/platform/web/browser/PageClock.h"

#include <emscripten/html5.h>

#include <cmath>

namespace engine {

std::chrono::system_clock::time_point PageClock::Now() const {
    using namespace std::chrono;
    const double milliseconds = emscripten_date_now();
    const auto micro = static_cast<long long>(std::floor(milliseconds * 1000.0));
    return system_clock::time_point{duration_cast<system_clock::duration>(microseconds{micro})};
}

}  // namespace engine
