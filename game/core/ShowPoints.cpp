/*
 * Saturating integer addition for the point totals.
 */
#include "game/core/ShowPoints.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Trickfield {

int AddShowPoints(int total, int earned) {
    // Widened before adding, so 2147483647 + 1 becomes 2147483648 here instead of overflowing int.
    const std::int64_t sum = std::int64_t{total} + earned;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace Trickfield
