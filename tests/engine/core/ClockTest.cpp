/*
 * Drives both clocks through the Clock interface: the manual one moves only when told to, and the
 * system one must agree with system_clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/ManualClock.h"
#include "engine/core/SystemClock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;

TEST(ClockTest, ManualClockStandsStillUntilSetOrAdvanced) {
    const system_clock::time_point start = system_clock::from_time_t(1'800'000'000);
    ManualClock manual(start);
    const Clock& clock = manual;
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Now(), start);

    manual.Advance(24h + 1500ms);
    EXPECT_EQ(clock.Now(), start + 24h + 1500ms);

    // Set() is given a time earlier than the one the clock holds, so a manual clock may also run
    // backwards.
    manual.Set(start - 1s);
    EXPECT_EQ(clock.Now(), start - 1s);
}

TEST(ClockTest, SystemClockReadsTheRealTime) {
    SystemClock system;
    const Clock& clock = system;
    // Two direct readings bracket the clock's own, so the check needs no tolerance.
    const auto before = system_clock::now();
    const auto now = clock.Now();
    const auto after = system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace engine
