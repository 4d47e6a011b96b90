#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/sdl/KeyTilt.h"

namespace engine {
namespace {

float HeldFor(KeyTilt& tilt, double seconds, int hz) {
    const int frames = static_cast<int>(std::lround(seconds * hz));
    for (int i = 0; i < frames; ++i) {
        tilt.Advance(1.0 / hz);
    }
    return tilt.value();
}

TEST(KeyTiltTest, AHeldKeyTipsThePhoneSmoothlyAndTheSameAtAnyRate) {
    for (const int hz : {60, 120, 144}) {
        SCOPED_TRACE(hz);
        KeyTilt tilt;
        tilt.SetKeys(false, true);
        // A quarter of a second is a whole number of frames at each rate.
        const float soon = HeldFor(tilt, 0.25, hz);
        EXPECT_NEAR(soon, KeyTilt::kFullTiltG * (1.0 - std::exp(-0.25 / KeyTilt::kEaseSeconds)),
                    1e-6f);
        EXPECT_NEAR(HeldFor(tilt, 1.0, hz), KeyTilt::kFullTiltG, 1e-5f);
    }
}

TEST(KeyTiltTest, LettingGoEasesBackToExactlyLevel) {
    KeyTilt tilt;
    tilt.SetKeys(true, false);
    EXPECT_NEAR(HeldFor(tilt, 1.0, 60), -KeyTilt::kFullTiltG, 1e-5f);
    tilt.SetKeys(false, false);
    EXPECT_LT(HeldFor(tilt, 0.1, 60), 0.0f);  // still on its way back
    EXPECT_EQ(HeldFor(tilt, 2.0, 60), 0.0f);
}

TEST(KeyTiltTest, BothKeysCancelOutAndLevellingIsAtOnce) {
    KeyTilt tilt;
    tilt.SetKeys(true, true);
    EXPECT_EQ(HeldFor(tilt, 1.0, 60), 0.0f);
    tilt.SetKeys(false, true);
    HeldFor(tilt, 0.5, 60);
    tilt.Level();
    EXPECT_EQ(tilt.value(), 0.0f);
    EXPECT_EQ(tilt.Advance(1.0 / 60.0), 0.0f);  // the keys were let go too
}

}  // namespace
}  // namespace engine
