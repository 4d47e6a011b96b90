/*
 * Drives scripted fingers and a mouse through the engine and checks the input a component sees in
 * each frame. Calls such as Down, MoveTo and Up set what the next frame will show, and Step runs
 * that frame. Swipe and Hold run their own frames. A recorder in the scene keeps one snapshot per
 * update, so the tests index the snapshots in the order the frames ran.
 */
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/time/Time.h"

namespace {

using engine::TouchPhase;

// Keeps the input every frame saw.
struct InputRecorder : engine::Component {
    // Oldest first and held by value, so a later frame can't alter an earlier entry.
    std::vector<engine::InputSnapshot> frames;
    void Update() override { frames.push_back(input().snapshot()); }
};

class GestureDriverTest : public EngineFixture {
protected:
    // The recorder joins the scene before any frame is stepped, so index 0 is the first driven
    // frame, which the engine counts as frame 1.
    GestureDriverTest() : driver_(*engine_, *platform_) {
        recorder_ = &scene().CreateObject("recorder").AddComponent<InputRecorder>();
    }

    const std::vector<engine::InputSnapshot>& frames() const { return recorder_->frames; }

    engine::GestureDriver driver_;
    InputRecorder* recorder_ = nullptr;
};

TEST_F(GestureDriverTest, SwipeWritesOneSamplePerFrameWithPhasesDeltasAndPointer) {
    // At 60 frames a second, 6000 pixels a second is 100 pixels a frame, so y goes 100, 200, 300,
    // 400 and the lift repeats 400.
    const engine::Stroke stroke = driver_.Swipe({100, 100}, {100, 400}, 6000.0f);  // 3 frames
    // One frame beyond the stroke shows that the ended touch is gone and that pointer.up lasted a
    // single frame.
    driver_.Step();

    ASSERT_EQ(stroke.positions.size(), 5u);  // down, three moves, up
    ASSERT_EQ(frames().size(), 6u);
    EXPECT_EQ(stroke.firstFrame, 1);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                 TouchPhase::Moved, TouchPhase::Ended};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const engine::InputSnapshot& frame = frames()[k];
        ASSERT_EQ(frame.touchCount, 1u);
        const engine::Touch& touch = frame.touches[0];
        EXPECT_EQ(touch.fingerId, stroke.fingerId);
        EXPECT_EQ(touch.phase, phases[k]);
        EXPECT_EQ(touch.position, stroke.positions[k]);
        // The lift happens where the last move ended, so its delta is zero, just like the first
        // contact's.
        const glm::vec2 delta = k == 0 || k == 4 ? glm::vec2(0.0f) : glm::vec2(0.0f, 100.0f);
        EXPECT_EQ(touch.deltaPosition, delta);
        EXPECT_EQ(frame.pointer.down, k == 0);
        EXPECT_EQ(frame.pointer.held, k < 4);
        EXPECT_EQ(frame.pointer.up, k == 4);
        EXPECT_EQ(frame.pointer.position, touch.position);
    }
    EXPECT_EQ(frames()[5].touchCount, 0u);
    EXPECT_FALSE(frames()[5].pointer.up);
    EXPECT_FALSE(frames()[5].pointer.held);
}

TEST_F(GestureDriverTest, FingersKeepTheirIdsAndThePointerFollowsTheFirstOnly) {
    const int first = driver_.Down({10, 10});
    driver_.Step();
    const int second = driver_.Down({500, 500});
    driver_.Step();
    // The lift and the other finger's move are both given before one Step, so frame index 2 must
    // show them together.
    driver_.Up(first);
    driver_.MoveTo(second, {520, 500});
    driver_.Step();
    const int third = driver_.Down({50, 50});
    driver_.Step();

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);  // the lowest free id, as devices hand them out
    ASSERT_EQ(frames().size(), 4u);
    EXPECT_FALSE(frames()[1].pointer.down);  // a second finger is not the pointer
    EXPECT_EQ(frames()[1].pointer.position, glm::vec2(10, 10));
    EXPECT_EQ(frames()[1].touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames()[1].touches[1].phase, TouchPhase::Began);
    EXPECT_TRUE(frames()[2].pointer.up);
    EXPECT_EQ(frames()[2].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames()[2].touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(frames()[2].touches[1].deltaPosition, glm::vec2(20, 0));
    // A finger landing while another is still down does not become the pointer either.
    ASSERT_EQ(frames()[3].touchCount, 2u);
    // Touches are listed by age, not by id: the finger with id 1 landed earlier and comes before
    // the newcomer that reuses id 0.
    EXPECT_EQ(frames()[3].touches[0].fingerId, second);
    EXPECT_EQ(frames()[3].touches[1].fingerId, third);
    EXPECT_FALSE(frames()[3].pointer.down);
    EXPECT_FALSE(frames()[3].pointer.held);
}

// A finger lifted before any frame saw it is still seen down first, as a phone shows a quick tap;
// a finger beyond what a device reports never lands.
TEST_F(GestureDriverTest, AFingerLiftedBeforeAFrameSawItIsSeenDownFirst) {
    // No Step separates the two calls, so the lift is held back: Began in the first frame, Ended
    // in the second, nothing in the third.
    const int finger = driver_.Down({200, 200});
    driver_.Up(finger);
    EXPECT_TRUE(driver_.IsDown(finger));
    driver_.Steps(3);
    ASSERT_EQ(frames().size(), 3u);
    ASSERT_EQ(frames()[0].touchCount, 1u);
    EXPECT_EQ(frames()[0].touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(frames()[0].pointer.down);
    ASSERT_EQ(frames()[1].touchCount, 1u);
    EXPECT_EQ(frames()[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frames()[1].pointer.up);
    EXPECT_EQ(frames()[2].touchCount, 0u);
    EXPECT_FALSE(driver_.IsDown(finger));

    // No frame runs inside this loop, so ids must be taken at the Down call itself, not when a
    // frame shows the touch.
    for (std::size_t i = 0; i < engine::InputSnapshot::kMaxTouches; ++i) {
        EXPECT_EQ(driver_.Down({10.0f * static_cast<float>(i), 0}), static_cast<int>(i));
    }
    EXPECT_EQ(driver_.Down({500, 500}), engine::FingerTracker::kNoFinger);
    driver_.Step();
    EXPECT_EQ(frames().back().touchCount, engine::InputSnapshot::kMaxTouches);
}

TEST_F(GestureDriverTest, HoldStaysStationaryAndCircleStaysOnItsRadius) {
    // Three frames from contact to lift give four snapshots: the contact, two stationary ones and
    // the lift.
    driver_.Hold({300, 300}, 0.05);  // three frames
    ASSERT_EQ(frames().size(), 4u);
    EXPECT_EQ(frames()[1].touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames()[2].touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames()[3].touches[0].phase, TouchPhase::Ended);

    // This only computes points and runs no frame. The start angle of 90 degrees is the top of the
    // circle, at y = 500 + 200. At 20 pixels a frame, the circumference takes 62.8 frames, rounded
    // up to 63.
    const auto clockwise =
        driver_.CirclePath({500, 500}, 200, engine::Turn::Clockwise, 1200, 1.0f, 90.0f);
    ASSERT_GT(clockwise.size(), 10u);
    EXPECT_NEAR(clockwise.front().x, 500.0f, 1e-3f);
    EXPECT_NEAR(clockwise.front().y, 700.0f, 1e-3f);
    EXPECT_GT(clockwise[1].x, 500.0f);  // clockwise from the top goes right
    for (const glm::vec2& point : clockwise) {
        EXPECT_NEAR(glm::length(point - glm::vec2(500, 500)), 200.0f, 1e-2f);
    }
    // 1257 pixels at 1200 pixels a second: 63 frames after the first sample.
    EXPECT_EQ(clockwise.size(), 64u);
}

TEST_F(GestureDriverTest, MouseModeDrivesOnlyThePointer) {
    driver_.UseMouse(true);
    // At 60 frames a second, 5400 pixels a second covers all 90 pixels in one move, leaving three
    // frames: press, move, release.
    driver_.Swipe({0, 0}, {0, 90}, 5400.0f);
    ASSERT_EQ(frames().size(), 3u);
    for (const auto& frame : frames()) {
        EXPECT_EQ(frame.touchCount, 0u);
    }
    EXPECT_TRUE(frames()[0].pointer.down);
    EXPECT_EQ(frames()[1].pointer.position, glm::vec2(0, 90));
    EXPECT_TRUE(frames()[2].pointer.up);
}

TEST_F(GestureDriverTest, DeviceReadingsHoldUntilChanged) {
    driver_.SetScreen(800, 600, 0.0f);
    driver_.SetPlatform(engine::RuntimePlatform::WebGL);
    driver_.SetAcceleration({0.5f, -0.25f, -1.0f});
    driver_.Steps(2);
    // The new length applies only to later frames; the two already run keep 1/60 second each.
    driver_.SetFrameTime(0.1);
    // A quarter second isn't a whole number of 0.1 second frames, so it rounds up to three. That
    // makes five frames in all and adds 0.3 seconds, not 0.25.
    driver_.StepSeconds(0.25);
    EXPECT_EQ(services().input().screenWidth(), 800);
    EXPECT_EQ(services().input().screenHeight(), 600);
    EXPECT_EQ(services().input().dpi(), 0.0f);
    EXPECT_EQ(services().input().platform(), engine::RuntimePlatform::WebGL);
    EXPECT_EQ(services().input().acceleration(), glm::vec3(0.5f, -0.25f, -1.0f));
    EXPECT_EQ(services().time().frameCount(), 5);
    EXPECT_NEAR(services().time().unscaledTime(), 2.0 / 60.0 + 0.3, 1e-9);
}

}  // namespace
