// How the world's render scale follows the time drawn frames take.
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/WorldScaleGovernor.h"

namespace engine {
namespace {

constexpr double kSlow = 1.0 / 20.0;
constexpr double kFast = 1.0 / 120.0;

// The scale after `frames` drawn frames of `seconds` each.
float After(WorldScaleGovernor& governor, int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
        governor.FrameDrawn(seconds);
    }
    return governor.scale();
}

TEST(WorldScaleGovernor, SlowFramesStepDownToTheLowestAndFastOnesBackUpToTheHighest) {
    WorldScaleGovernor governor({.lowest = 0.5f, .highest = 0.9f, .step = 0.1f});
    EXPECT_FLOAT_EQ(governor.scale(), 0.9f);
    EXPECT_FLOAT_EQ(After(governor, 29, kSlow), 0.9f) << "one verdict needs 30 frames";
    EXPECT_FLOAT_EQ(After(governor, 1, kSlow), 0.8f);
    EXPECT_FLOAT_EQ(After(governor, 300, kSlow), 0.5f) << "never below the lowest";
    EXPECT_FLOAT_EQ(After(governor, 179, kFast), 0.5f) << "rising waits for a calm spell";
    EXPECT_FLOAT_EQ(After(governor, 1, kFast), 0.6f);
    EXPECT_FLOAT_EQ(After(governor, 3000, kFast), 0.9f) << "never above the highest";
}

TEST(WorldScaleGovernor, FramesNearTheBudgetHoldTheScale) {
    WorldScaleGovernor governor;
    const double budget = governor.limits().budget;
    // Over a verdict the average is under budget, and no frame is calm enough to rise.
    for (int i = 0; i < 600; ++i) {
        governor.FrameDrawn(i % 2 == 0 ? budget * 1.2 : budget * 0.75);
    }
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
    After(governor, 30, kSlow);
    EXPECT_FLOAT_EQ(governor.scale(), 0.9f);
    for (int i = 0; i < 600; ++i) {
        governor.FrameDrawn(i % 2 == 0 ? budget * 0.9 : budget * 0.6);
    }
    EXPECT_FLOAT_EQ(governor.scale(), 0.9f) << "a calm spell is unbroken";
}

TEST(WorldScaleGovernor, NonsenseTimesAreIgnored) {
    WorldScaleGovernor governor;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(governor.FrameDrawn(-1.0));
        EXPECT_FALSE(governor.FrameDrawn(std::numeric_limits<double>::quiet_NaN()));
    }
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
}

}  // namespace
}  // namespace engine
