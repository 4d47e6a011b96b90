#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/BalanceMeter.h"

namespace Trickfield {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BalanceMeterTest : public EngineFixture {
protected:
    engine::Transform* needle = nullptr;
    engine::AnimationController* rider = nullptr;
    float lean = 0.0f;
    float settleDelay = 0.0f;
    BalanceMeter meter{{needle, rider, lean, settleDelay}};

    // Frames of the same tilt until she falls; the fall's direction, or 0 if she held.
    int FramesOf(float tiltX, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (const int fall = meter.Frame(tiltX, kFrame, 1.0f)) {
                return fall;
            }
        }
        return 0;
    }
};

// Tilting one way leans her the other; held long enough she falls to that side, and the lean
// the game's checks read is the meter's own.
TEST_F(BalanceMeterTest, SheFallsToTheSideSheLeansTo) {
    struct Case {
        float tiltX;
        int fall;
        float leanSign;
    };
    for (const Case c : {Case{0.5f, 1, -1.0f}, Case{-0.5f, -1, 1.0f}}) {
        SCOPED_TRACE(c.tiltX);
        meter.Centre();
        EXPECT_EQ(FramesOf(c.tiltX, 3), 0);
        EXPECT_EQ(FramesOf(c.tiltX, 600), c.fall);
        EXPECT_GE(lean * c.leanSign, meter.fallingDownThreshold);
        EXPECT_EQ(meter.lean(), lean);
    }
}

// A level device still drifts over slowly: the drift is 1.2 degrees a second.
TEST_F(BalanceMeterTest, ALevelDeviceDriftsSlowly) {
    EXPECT_EQ(FramesOf(0.0f, 60), 0);
    EXPECT_NEAR(lean, -1.2f, 1e-3f);
}

// Switched on, the meter waits out its settling delay before the lean moves.
TEST_F(BalanceMeterTest, TheSettlingDelayHoldsTheLean) {
    meter.Settle(0.1f);
    EXPECT_EQ(FramesOf(1.0f, 5), 0);
    EXPECT_EQ(lean, 0.0f);
    EXPECT_EQ(FramesOf(1.0f, 3), 0);
    EXPECT_LT(lean, -9.0f);
}

// However hard the tilt, the lean stops at 80 degrees, and the needle shows it.
TEST_F(BalanceMeterTest, TheNeedleShowsTheLeanWithinItsRange) {
    needle = &scene().CreateObject("meterIndicator").transform();
    meter.Switch(true);
    EXPECT_TRUE(meter.on());
    EXPECT_TRUE(needle->gameObject().activeSelf());
    meter.fallingDownThreshold = 1000.0f;
    FramesOf(-50.0f, 10);
    EXPECT_FLOAT_EQ(lean, 80.0f);
    EXPECT_NEAR(needle->eulerAngles().z, 80.0f, 1e-3f);

    meter.Centre();
    EXPECT_EQ(lean, 0.0f);
    EXPECT_NEAR(needle->eulerAngles().z, 0.0f, 1e-3f);
    meter.Switch(false);
    EXPECT_FALSE(needle->gameObject().activeSelf());
}

}  // namespace
}  // namespace Trickfield
