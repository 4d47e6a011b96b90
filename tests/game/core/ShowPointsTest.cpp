/*
 * Checks that adding earned show points to a total stops at the limits of int, where plain signed
 * addition would overflow.
 */
#include "game/core/ShowPoints.h"

#include <gtest/gtest.h>

#include <limits>

namespace Trickfield {
namespace {

TEST(ShowPoints, SumsHoldAtTheLimitsInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int total;
        int earned;
        int sum;
    };
    // kMax - 5 plus 5 lands exactly on the limit; plus 6 would pass it by one and is held.
    const Case cases[] = {
        {250, 100, 350},  {kMax - 5, 5, kMax}, {kMax - 5, 6, kMax}, {kMax, kMax, kMax},
        {kMin, -1, kMin}, {-10, 4, -6},        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddShowPoints(c.total, c.earned), c.sum) << c.total << " + " << c.earned;
    }
}

}  // namespace
}  // namespace Trickfield
