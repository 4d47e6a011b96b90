#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecognizerFixture.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Trickfield {
namespace {

using engine::Turn;

constexpr glm::vec2 kCentre{540.0f, 960.0f};

struct CircleCase {
    const char* name;
    float radius;
    float speed;  // pixels per second along the arc
    Turn turn;
    float turns;
    bool circle;  // whether swipeCircle is reported before the finger comes up
};

void PrintTo(const CircleCase& c, std::ostream* out) {
    *out << c.name;
}

class CircleGestureTest : public RecognizerFixture,
                          public testing::WithParamInterface<CircleCase> {};

// On a 1080 x 1920 screen a circle needs more than 750 pixels of stroke that end up within 375
// pixels of where they started.
const CircleCase kCircleCases[] = {
    {"SmallCounterClockwise", 150, 600, Turn::CounterClockwise, 1.0f, true},
    {"SmallClockwise", 150, 600, Turn::Clockwise, 1.0f, true},
    {"MediumQuick", 300, 1500, Turn::CounterClockwise, 1.0f, true},
    {"LargeFastClockwise", 500, 3000, Turn::Clockwise, 1.0f, true},
    {"SlowSamplesEveryFewFrames", 250, 150, Turn::Clockwise, 1.0f, true},
    {"TooSmallForOneTurn", 100, 600, Turn::CounterClockwise, 1.0f, false},
    {"TooSmallButTwoTurnsAddUp", 100, 600, Turn::Clockwise, 2.0f, true},
    {"HalfTurn", 300, 1200, Turn::CounterClockwise, 0.5f, false},
};

TEST_P(CircleGestureTest, ReportsACircleEitherWay) {
    const CircleCase& c = GetParam();
    Build();
    SwipeController::expectedInput = InputAction::swipeCircle;
    const engine::Stroke stroke =
        driver_.Circle(kCentre, c.radius, c.turn, c.speed, c.turns, 90.0f, false);

    const std::vector<InputAction> expected =
        c.circle ? std::vector<InputAction>{InputAction::swipeCircle} : std::vector<InputAction>{};
    EXPECT_EQ(Actions(), expected);
    if (c.circle) {
        // Not before most of the way round.
        EXPECT_GT(reports_.front().frame,
                  stroke.firstFrame + static_cast<std::int64_t>(stroke.positions.size()) / 2);
    }

    // Still awaiting a circle, lifting the finger counts as a swipe down.
    reports_.clear();
    driver_.Up(stroke.fingerId);
    driver_.Step();
    EXPECT_EQ(reports_,
              (std::vector<Report>{{InputAction::swipeDown, services().time().frameCount()}}));
}

INSTANTIATE_TEST_SUITE_P(Table, CircleGestureTest, testing::ValuesIn(kCircleCases),
                         [](const testing::TestParamInfo<CircleCase>& info) {
                             return std::string(info.param.name);
                         });

class CircleDetectorTest : public RecognizerFixture {};

TEST_F(CircleDetectorTest, LiftingBeforeTheCircleClosesReportsSwipeDownInThatFrame) {
    Build();
    SwipeController::expectedInput = InputAction::swipeCircle;
    const engine::Stroke stroke = driver_.Circle(kCentre, 300, Turn::Clockwise, 1200, 0.6f);
    const auto liftFrame =
        stroke.firstFrame + static_cast<std::int64_t>(stroke.positions.size()) - 1;
    EXPECT_EQ(reports_, (std::vector<Report>{{InputAction::swipeDown, liftFrame}}));
    EXPECT_TRUE(swipe_->gestureDetector.empty());
}

// Right then straight back: long enough and ending where it began, but it turns about.
TEST_F(CircleDetectorTest, AStrokeThatDoublesBackIsNoCircle) {
    Build();
    SwipeController::expectedInput = InputAction::swipeCircle;
    std::vector<glm::vec2> path = driver_.SwipePath(kCentre, kCentre + glm::vec2(420, 0), 1200);
    const std::vector<glm::vec2> back =
        driver_.SwipePath(kCentre + glm::vec2(420, 0), kCentre, 1200);
    path.insert(path.end(), back.begin() + 1, back.end());
    driver_.Drag(path, false);
    EXPECT_TRUE(reports_.empty());
    // Thrown away at the turn: what is left was sampled on the way back.
    ASSERT_FALSE(swipe_->gestureDetector.empty());
    EXPECT_GT(swipe_->gestureDetector.front().x, kCentre.x + 300.0f);
    EXPECT_EQ(swipe_->gestureCount, 0);
    driver_.Up(0);
    driver_.Step();
}

// A square traced twice, corner to corner in one frame each, then one step back. Right-angle
// corners are allowed; the circle is judged from the tenth sample on, without the segment into
// the newest sample (which here turns straight back), and a 5-pixel jitter is no sample at all.
TEST_F(CircleDetectorTest, SquareTracedTwiceIsJudgedOnTheTenthSample) {
    Build();
    SwipeController::expectedInput = InputAction::swipeCircle;
    const glm::vec2 a = kCentre + glm::vec2(-100, -100);
    const glm::vec2 b = a + glm::vec2(200, 0);
    const glm::vec2 c = a + glm::vec2(200, 200);
    const glm::vec2 d = a + glm::vec2(0, 200);
    const std::vector<glm::vec2> path = {
        a - glm::vec2(30, 0),  // goes down here; only moves are sampled
        a,
        b,
        b + glm::vec2(0, 5),
        c,
        d,
        a,
        b,
        c,
        d,
        a,
        d};
    const engine::Stroke stroke = driver_.Drag(path, false);
    EXPECT_EQ(reports_, (std::vector<Report>{{InputAction::swipeCircle, stroke.firstFrame + 11}}));
    driver_.Up(stroke.fingerId);
    driver_.Step();
}

// On a 1083 x 1920 screen the stroke must beat 3003 / 4 = 750 whole pixels, not 750.75: eight
// sides of 93.8125 pixels (750.5 in all) are enough on the tenth sample.
TEST_F(CircleDetectorTest, ScreenSpanIsDividedInWholePixels) {
    Build(1083, 1920);
    SwipeController::expectedInput = InputAction::swipeCircle;
    const float side = 93.8125f;
    const glm::vec2 a = kCentre;
    const glm::vec2 b = a + glm::vec2(side, 0);
    const glm::vec2 c = a + glm::vec2(side, side);
    const glm::vec2 d = a + glm::vec2(0, side);
    const engine::Stroke stroke =
        driver_.Drag({a - glm::vec2(30, 0), a, b, c, d, a, b, c, d, a, b}, false);
    EXPECT_EQ(reports_, (std::vector<Report>{{InputAction::swipeCircle, stroke.firstFrame + 10}}));
    driver_.Up(stroke.fingerId);
    driver_.Step();
}

TEST_F(CircleDetectorTest, SeveralCirclesCanBeRequiredInOneStroke) {
    Build();
    swipe_->numOfCircleToShow = 2;
    SwipeController::expectedInput = InputAction::swipeCircle;

    // A circle this large closes about 316 degrees round, so one turn completes one of them.
    const engine::Stroke once =
        driver_.Circle(kCentre, 500, Turn::CounterClockwise, 3000, 1.0f, 0.0f, false);
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(swipe_->gestureCount, 1);
    driver_.Up(once.fingerId);
    driver_.Steps(2);
    EXPECT_EQ(Actions(), (std::vector<InputAction>{InputAction::swipeDown}));
    EXPECT_EQ(swipe_->gestureCount, 0);  // no touch: the count starts over

    reports_.clear();
    const engine::Stroke twice =
        driver_.Circle(kCentre, 500, Turn::CounterClockwise, 3000, 2.0f, 0.0f, false);
    EXPECT_EQ(Actions(), (std::vector<InputAction>{InputAction::swipeCircle}));
    driver_.Up(twice.fingerId);
    driver_.Step();
}

TEST_F(CircleDetectorTest, ASecondFingerOnTheScreenSpoilsTheCircle) {
    Build();
    SwipeController::expectedInput = InputAction::swipeCircle;
    const int resting = driver_.Down({100, 100});
    driver_.Step();
    driver_.Circle(kCentre, 200, Turn::Clockwise, 1200);
    EXPECT_TRUE(reports_.empty());  // neither a circle nor the lift: never exactly one touch
    driver_.Up(resting);
    driver_.Step();
}

TEST_F(CircleDetectorTest, OnDesktopAndWebTheMouseDrawsTheCircle) {
    for (const auto platform :
         {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::WebGL}) {
        SCOPED_TRACE(static_cast<int>(platform));
        reports_.clear();
        if (swipe_ == nullptr) {
            Build(1280, 720, 96.0f, platform);
        }
        driver_.SetPlatform(platform);
        driver_.UseMouse(true);
        SwipeController::expectedInput = InputAction::swipeCircle;

        // S = 2000: more than 500 pixels of stroke, closing within 250.
        driver_.Circle({640, 360}, 150, Turn::Clockwise, 900, 1.0f, 0.0f, false);
        EXPECT_EQ(Actions(), (std::vector<InputAction>{InputAction::swipeCircle}));
        driver_.Up(0);
        driver_.Step();

        // Releasing the button early just starts over: no swipe down from the mouse.
        reports_.clear();
        driver_.Circle({640, 360}, 150, Turn::CounterClockwise, 900, 0.5f);
        driver_.Step();
        EXPECT_TRUE(reports_.empty());
        EXPECT_TRUE(swipe_->gestureDetector.empty());
        EXPECT_EQ(services().input().touchCount(), 0u);
    }
}

}  // namespace
}  // namespace Trickfield
