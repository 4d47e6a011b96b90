/*
 * Feeds chosen accelerometer readings to one InputDetector, frame by frame, and checks when it
 * reports a shake and what tilt it publishes. SetUp subscribes recorders to the two static events,
 * the driver sets a reading and steps the engine, and the tests compare the recorded frame numbers
 * and vectors with what they expect. Frames are a sixtieth of a second, so the half-second
 * interval between shakes shows up as about 30 frames. A test that needs its first strong reading
 * to count at once calls PastFirstInterval beforehand.
 */
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/input/InputDetector.h"
#include "game/input/SwipeController.h"

namespace Trickfield {
namespace {

class InputDetectorTest : public EngineFixture {
protected:
    InputDetectorTest() : driver_(*engine_, *platform_) {}

    void SetUp() override {
        scene().CreateObject("GameManager").AddComponent<GameManager>();
        detector_ = &scene().CreateObject("InputDetector").AddComponent<InputDetector>();
        // These values go in before any frame runs, because the detector squares the threshold on
        // its first frame and keeps that result.
        detector_->ShakeDetectionThreshold = 2.0f;
        detector_->MinShakeInterval = 0.5f;
        shakeToken_ = InputDetector::OnDeviceShake.Add(
            [this] { shakeFrames_.push_back(services().time().frameCount()); });
        tiltToken_ = InputDetector::OnTilt.Add([this](glm::vec3 tilt) { tilts_.push_back(tilt); });
        // A shake is reported only while it is the awaited input, so the default here lets the
        // tests hear one without further setup.
        SwipeController::expectedInput = InputAction::shake;
    }

    void TearDown() override {
        InputDetector::OnDeviceShake.Remove(shakeToken_);
        InputDetector::OnTilt.Remove(tiltToken_);
        // The awaited input is static and outlives the fixture, so it is put back or it would
        // carry over into the next test.
        SwipeController::expectedInput = InputAction::none;
        EngineFixture::TearDown();
        // The detector left the game manager's hook when the scene went away.
        EXPECT_FALSE(GameManager::UpdateHandler.HasSubscribers());
    }

    // Steps quietly past the first interval, so a shake can be reported.
    void PastFirstInterval() {
        driver_.SetAcceleration({0.0f, 0.0f, -1.0f});
        // 0.55 s is 33 frames, just over the 0.5 s interval. The resting reading has a squared
        // length of 1, too weak to count as a shake and start a new interval.
        driver_.StepSeconds(0.55);
        shakeFrames_.clear();
    }

    // The reading stays in force for all the frames stepped, so a count above one simulates a
    // phone held at a steady acceleration.
    void Reading(const glm::vec3& acceleration, int frames = 1) {
        driver_.SetAcceleration(acceleration);
        driver_.Steps(frames);
    }

    engine::GestureDriver driver_;
    InputDetector* detector_ = nullptr;
    engine::EventToken shakeToken_ = 0;
    engine::EventToken tiltToken_ = 0;
    // Frame number of each reported shake, so that tests can measure the gap between two shakes as
    // well as count them.
    std::vector<std::int64_t> shakeFrames_;
    std::vector<glm::vec3> tilts_;
};

TEST_F(InputDetectorTest, ShakeIsAtOrAboveTheThresholdBySquaredLength) {
    PastFirstInterval();
    EXPECT_EQ(detector_->sqrShakeDetectionThreshold, 4.0f);
    struct Case {
        glm::vec3 acceleration;
        bool shake;
    };
    // The rows lie on both sides of the squared threshold 4 and spread the length over different
    // axes. A strict comparison would fail the rows that are exactly 4, and a check of one axis
    // alone would fail the mixed ones.
    const Case cases[] = {
        {{0.0f, 1.0f, 1.7f}, false},  // 3.89
        {{0.0f, 1.0f, 1.8f}, true},   // 4.24
        {{0.0f, 0.0f, -2.0f}, true},  // exactly 4
        {{1.2f, -1.6f, 0.0f}, true},  // exactly 4 in other axes (1.44 + 2.56)
        {{1.0f, 1.0f, 1.0f}, false},  // 3
    };
    for (const Case& c : cases) {
        shakeFrames_.clear();
        Reading(c.acceleration);
        EXPECT_EQ(shakeFrames_.size(), c.shake ? 1u : 0u)
            << c.acceleration.x << ", " << c.acceleration.y << ", " << c.acceleration.z;
        Reading({0.0f, 0.0f, -1.0f}, 31);  // let the interval pass
    }
}

TEST_F(InputDetectorTest, NoShakeBeforeTheFirstIntervalHasPassed) {
    Reading({0.0f, 0.0f, 3.0f}, 29);  // up to 29/60 s
    EXPECT_TRUE(shakeFrames_.empty());
    // Frames 30 and 31 reach 31/60 s, about 0.517 s. Two are stepped because rounding may put the
    // crossing on either one, and the second cannot add another shake so soon.
    Reading({0.0f, 0.0f, 3.0f}, 2);  // past 0.5 s
    EXPECT_EQ(shakeFrames_.size(), 1u);
}

TEST_F(InputDetectorTest, ReadingsCloserThanTheIntervalMakeOneShake) {
    PastFirstInterval();
    Reading({0.0f, 3.0f, 0.0f});
    driver_.StepSeconds(0.1);
    // This reading comes 7 frames after the first, about 0.117 s, so it falls inside the interval
    // and is dropped.
    Reading({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(shakeFrames_.size(), 1u);

    // Held strong, the next shake comes once the interval has passed.
    Reading({0.0f, 3.0f, 0.0f}, 40);
    ASSERT_EQ(shakeFrames_.size(), 2u);
    // Half a second at 60 frames a second, give or take the rounding of the clock.
    EXPECT_GE(shakeFrames_[1] - shakeFrames_[0], 30);
    EXPECT_LE(shakeFrames_[1] - shakeFrames_[0], 31);
}

TEST_F(InputDetectorTest, TheIntervalIsMeasuredInRealTime) {
    PastFirstInterval();
    for (const double scale : {0.0, 0.02, 4.0}) {
        SCOPED_TRACE(scale);
        shakeFrames_.clear();
        services().time().SetTimeScale(scale);
        // The first frame shakes at once and the second shake follows 30 or 31 frames later. A
        // third would need at least 60 frames, so 50 give exactly two at each time scale, even at
        // 0 where game time stands still.
        Reading({0.0f, 0.0f, 2.5f}, 50);  // five sixths of a real second of strong readings
        ASSERT_EQ(shakeFrames_.size(), 2u);
        EXPECT_GE(shakeFrames_[1] - shakeFrames_[0], 30);
        EXPECT_LE(shakeFrames_[1] - shakeFrames_[0], 31);
        // Quiet frames let the interval run out, so the next scale also starts with a shake on its
        // first strong frame.
        Reading({0.0f, 0.0f, -1.0f}, 31);
    }
    services().time().SetTimeScale(1.0);
}

TEST_F(InputDetectorTest, OnlyAnAwaitedShakeIsReportedButTiltIsPublishedEveryFrame) {
    PastFirstInterval();
    // The quiet frames of PastFirstInterval published tilts too, and they would upset the exact
    // comparison below.
    tilts_.clear();
    SwipeController::expectedInput = InputAction::swipeUp;
    const glm::vec3 readings[] = {{0.0f, 0.0f, 5.0f}, {0.3f, -0.2f, -0.9f}, {-4.0f, 0.0f, 0.0f}};
    for (const glm::vec3& reading : readings) {
        Reading(reading);
    }
    EXPECT_TRUE(shakeFrames_.empty());
    EXPECT_EQ(tilts_, (std::vector<glm::vec3>(std::begin(readings), std::end(readings))));

    SwipeController::expectedInput = InputAction::shake;
    // This comes one frame after the last of the unawaited readings, two of which were above the
    // threshold. Had they started an interval, this shake would be held back, so a reading that is
    // not awaited leaves the timing alone.
    Reading({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(shakeFrames_.size(), 1u);
    EXPECT_EQ(tilts_.size(), 4u);
}

TEST_F(InputDetectorTest, AShakeNobodyHeardStillStartsTheInterval) {
    PastFirstInterval();
    InputDetector::OnDeviceShake.Remove(shakeToken_);
    Reading({0.0f, 0.0f, 3.0f});
    // Despite its name the field holds the moment of the last shake on the unscaled clock, not the
    // time elapsed since then.
    const float heardAt = detector_->timeSinceLastShake;
    EXPECT_NEAR(heardAt, services().time().unscaledTime(), 1e-4);

    shakeToken_ = InputDetector::OnDeviceShake.Add(
        [this] { shakeFrames_.push_back(services().time().frameCount()); });
    Reading({0.0f, 0.0f, 3.0f}, 6);  // 0.1 s later
    EXPECT_TRUE(shakeFrames_.empty());
    // 6 + 26 = 32 frames, about 0.533 s after the unheard shake, which is enough for one report
    // and too short for a second.
    Reading({0.0f, 0.0f, 3.0f}, 26);  // passes 0.5 s after the unheard one
    EXPECT_EQ(shakeFrames_.size(), 1u);
}

TEST_F(InputDetectorTest, TheSquaredThresholdIsFixedOnTheFirstFrame) {
    detector_->ShakeDetectionThreshold = 3.0f;
    driver_.Step();
    EXPECT_EQ(detector_->sqrShakeDetectionThreshold, 9.0f);
    detector_->ShakeDetectionThreshold = 10.0f;  // too late to matter
    PastFirstInterval();
    // 2.9 squared is 8.41, below the stored 9, while 3.0 below gives exactly 9 and counts. Had the
    // later value 10 been taken up, the limit would be 100 and neither would shake.
    Reading({0.0f, 0.0f, 2.9f});
    EXPECT_TRUE(shakeFrames_.empty());
    Reading({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(shakeFrames_.size(), 1u);
}

TEST_F(InputDetectorTest, ADestroyedDetectorLeavesTheHook) {
    driver_.Step();
    // Proves the detector was publishing, so that the empty list at the end means it has stopped.
    ASSERT_FALSE(tilts_.empty());
    scene().Destroy(detector_->gameObject());
    driver_.Step();
    // Cleared after the frame that follows Destroy, so a tilt published during that frame would
    // not be counted.
    tilts_.clear();
    Reading({0.0f, 0.0f, 5.0f}, 3);
    EXPECT_TRUE(tilts_.empty());
    EXPECT_FALSE(GameManager::UpdateHandler.HasSubscribers());
}

}  // namespace
}  // namespace Trickfield
