#include <gtest/gtest.h>

#include "engine/input/InputSnapshot.h"
#include "engine/platform/fingers/FingerTracker.h"

namespace engine {
namespace {

constexpr FingerTracker::Source kMouse = FingerTracker::kMouse;

class FingerTrackerTest : public ::testing::Test {
protected:
    // One frame: what the game reads.
    const InputSnapshot& Frame() {
        fingers.Poll(snapshot);
        return snapshot;
    }

    FingerTracker fingers;
    InputSnapshot snapshot;
};

TEST_F(FingerTrackerTest, AMouseDragIsOneFingerFromDownToUp) {
    fingers.Down(kMouse, {100.0f, 200.0f});
    const InputSnapshot& down = Frame();
    ASSERT_EQ(down.touchCount, 1u);
    EXPECT_EQ(down.touches[0].fingerId, 0);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(down.pointer.down);
    EXPECT_TRUE(down.pointer.held);

    // Several moves in one frame: the last place counts, the delta covers them all.
    fingers.Move(kMouse, {110.0f, 200.0f});
    fingers.Move(kMouse, {130.0f, 190.0f});
    const InputSnapshot& moved = Frame();
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(moved.touches[0].position, glm::vec2(130.0f, 190.0f));
    EXPECT_EQ(moved.touches[0].deltaPosition, glm::vec2(30.0f, -10.0f));
    EXPECT_FALSE(moved.pointer.down);
    EXPECT_EQ(moved.pointer.position, glm::vec2(130.0f, 190.0f));

    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Stationary);

    fingers.Up(kMouse, {130.0f, 190.0f});
    const InputSnapshot& up = Frame();
    ASSERT_EQ(up.touchCount, 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(up.pointer.up);
    EXPECT_FALSE(up.pointer.held);
    EXPECT_EQ(Frame().touchCount, 0u);
}

// A click quicker than a frame still puts the finger on the glass for a frame, as a tap must
// be seen to be reported; so does a second click right after it.
TEST_F(FingerTrackerTest, EdgesBetweenTwoFramesAreSpreadOverFrames) {
    fingers.Down(kMouse, {50.0f, 50.0f});
    fingers.Up(kMouse, {50.0f, 50.0f});
    fingers.Down(kMouse, {60.0f, 60.0f});
    fingers.Up(kMouse, {60.0f, 60.0f});
    const TouchPhase wanted[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                 TouchPhase::Ended};
    for (const TouchPhase phase : wanted) {
        const InputSnapshot& frame = Frame();
        ASSERT_EQ(frame.touchCount, 1u);
        EXPECT_EQ(frame.touches[0].phase, phase);
    }
    EXPECT_EQ(Frame().touchCount, 0u);
}

TEST_F(FingerTrackerTest, TouchScreenFingersTakeTheLowestFreeIdsAndTheFirstIsThePointer) {
    fingers.Down(7001, {10.0f, 10.0f});
    Frame();
    fingers.Down(7002, {300.0f, 300.0f});
    const InputSnapshot& two = Frame();
    ASSERT_EQ(two.touchCount, 2u);
    EXPECT_EQ(two.touches[1].fingerId, 1);
    EXPECT_EQ(two.touches[1].phase, TouchPhase::Began);
    EXPECT_FALSE(two.pointer.down);  // the pointer stays with the first finger
    EXPECT_EQ(two.pointer.position, glm::vec2(10.0f, 10.0f));

    fingers.Up(7001, {10.0f, 10.0f});
    Frame();
    fingers.Down(7003, {400.0f, 400.0f});
    const InputSnapshot& again = Frame();
    ASSERT_EQ(again.touchCount, 2u);
    EXPECT_EQ(again.touches[1].fingerId, 0);  // id 0 is free again
    EXPECT_FALSE(again.pointer.held);         // landed on a screen that was not empty
}

TEST_F(FingerTrackerTest, CancellingLiftsEveryFingerAndReleasesThePointer) {
    fingers.Down(kMouse, {1.0f, 1.0f});
    fingers.Down(5, {2.0f, 2.0f});
    Frame();
    fingers.CancelAll();
    fingers.Move(kMouse, {9.0f, 9.0f});  // too late: the finger is gone
    const InputSnapshot& cancelled = Frame();
    ASSERT_EQ(cancelled.touchCount, 2u);
    EXPECT_EQ(cancelled.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(cancelled.touches[1].phase, TouchPhase::Canceled);
    EXPECT_TRUE(cancelled.pointer.up);
    EXPECT_EQ(Frame().touchCount, 0u);
    EXPECT_EQ(fingers.fingerCount(), 0u);
}

TEST_F(FingerTrackerTest, NoMoreFingersThanAPhoneReports) {
    for (int i = 0; i < 12; ++i) {
        fingers.Down(100 + i, {static_cast<float>(i), 0.0f});
    }
    EXPECT_EQ(Frame().touchCount, InputSnapshot::kMaxTouches);
}

// A press of a finger already down (its release was lost) moves it; one moved away and back
// within a frame has not moved.
TEST_F(FingerTrackerTest, APressOfAFingerAlreadyDownMovesIt) {
    EXPECT_EQ(fingers.Down(kMouse, {10.0f, 10.0f}), 0);
    Frame();
    EXPECT_EQ(fingers.Down(kMouse, {40.0f, 50.0f}), 0);
    const InputSnapshot& pressed = Frame();
    ASSERT_EQ(pressed.touchCount, 1u);
    EXPECT_EQ(pressed.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(pressed.touches[0].deltaPosition, glm::vec2(30.0f, 40.0f));
    EXPECT_FALSE(pressed.pointer.down);
    EXPECT_EQ(pressed.pointer.position, glm::vec2(40.0f, 50.0f));

    fingers.Move(kMouse, {90.0f, 90.0f});
    fingers.Move(kMouse, {40.0f, 50.0f});
    const InputSnapshot& back = Frame();
    EXPECT_EQ(back.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(back.touches[0].deltaPosition, glm::vec2(0.0f));

    fingers.Up(kMouse);  // no position: it comes up where it was
    const InputSnapshot& up = Frame();
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(up.touches[0].position, glm::vec2(40.0f, 50.0f));
}

// The id comes back at once, unless the press has to wait or finds no room.
TEST_F(FingerTrackerTest, DownTellsTheIdAtOnce) {
    EXPECT_EQ(fingers.Down(7, {1.0f, 1.0f}), 0);
    EXPECT_EQ(fingers.Down(8, {2.0f, 2.0f}), 1);
    EXPECT_EQ(fingers.SourceOf(1), std::optional<FingerTracker::Source>(8));
    Frame();
    fingers.Up(7, {1.0f, 1.0f});
    EXPECT_EQ(fingers.Down(7, {3.0f, 3.0f}), FingerTracker::kNoFinger);  // next frame
    EXPECT_EQ(fingers.Down(9, {4.0f, 4.0f}), 2);  // id 0 is still seen coming up
    EXPECT_EQ(Frame().touchCount, 3u);
    const InputSnapshot& again = Frame();
    ASSERT_EQ(again.touchCount, 3u);
    EXPECT_EQ(again.touches[2].fingerId, 0);
    EXPECT_EQ(again.touches[2].phase, TouchPhase::Began);
    EXPECT_EQ(again.touches[2].position, glm::vec2(3.0f, 3.0f));
    EXPECT_EQ(fingers.SourceOf(5), std::nullopt);

    for (FingerTracker::Source source = 100; fingers.fingerCount() < InputSnapshot::kMaxTouches;
         ++source) {
        fingers.Down(source, {0.0f, 0.0f});
    }
    EXPECT_EQ(fingers.Down(200, {0.0f, 0.0f}), FingerTracker::kNoFinger);
}

// A finger cancelled in the frame it went down is seen on the glass first, whichever way it is
// cancelled; a press still waiting when the window loses focus never lands.
TEST_F(FingerTrackerTest, ACancelledFingerIsSeenDownFirstAndWaitingPressesAreDropped) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        FingerTracker tracker;
        InputSnapshot frame;
        tracker.Down(3, {5.0f, 5.0f});
        tracker.Up(3, {6.0f, 6.0f});  // a quick tap, cut short before its release is seen
        all ? tracker.CancelAll() : tracker.Cancel(3);
        tracker.Poll(frame);
        ASSERT_EQ(frame.touchCount, 1u);
        EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
        EXPECT_TRUE(frame.pointer.down);
        tracker.Poll(frame);
        ASSERT_EQ(frame.touchCount, 1u);
        // Cancelled on its own, the tap first comes up as it was going to.
        EXPECT_EQ(frame.touches[0].phase, all ? TouchPhase::Canceled : TouchPhase::Ended);
        EXPECT_TRUE(frame.pointer.up);
        tracker.Poll(frame);
        EXPECT_EQ(frame.touchCount, 0u);
    }

    fingers.Down(kMouse, {1.0f, 1.0f});
    Frame();
    fingers.Up(kMouse, {1.0f, 1.0f});
    fingers.Down(kMouse, {2.0f, 2.0f});  // waits for the next frame...
    fingers.CancelAll();                 // ...which the focus loss takes away
    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Frame().touchCount, 0u);
    EXPECT_FALSE(snapshot.pointer.held);
}

}  // namespace
}  // namespace engine
