#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecognizerFixture.h"

namespace Trickfield {
namespace {

// Finger-down point shared by most strokes. It leaves room for offsets of 400 pixels each way on
// the 1080 by 1920 screens used here: x runs from 140 to 940.
constexpr glm::vec2 kStart{540.0f, 960.0f};
// A report in the frame after the finger came up, when the stroke is judged as a whole.
constexpr int kOnLift = -1;

// One report a case should produce. The sample doubles as a frame offset, because a path gives one
// position per frame: sample 1 is the frame after the finger went down.
struct Expected {
    InputAction action;
    int sample;  // index into the case's offsets (the frame it was written in), or kOnLift
};

// One row of the threshold table. An empty expected list means the whole stroke, lift included,
// must stay silent.
struct GestureCase {
    const char* name;
    // Zero stands for a screen that reports no density; the threshold then comes from the width.
    float dpi;
    int width;
    std::vector<glm::vec2> offsets;  // finger positions relative to where it went down
    std::vector<Expected> expected;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// failures instead of a dump of the struct's bytes.
void PrintTo(const GestureCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the shared fixture, which is already a test class, with the parameter interface;
// TestWithParam would bring in a second Test base.
class SwipeGestureTest : public RecognizerFixture,
                         public testing::WithParamInterface<GestureCase> {};

// Offsets use screen directions: +x right, +y up. The straight threshold T is 120 pixels at 440
// dots per inch and 24 pixels on an 800 pixels wide screen that reports no density. At 440 dots
// per inch a diagonal needs both axes past 50 pixels, then 100 on each (40 down for down-right).
const GestureCase kGestureCases[] = {
    // Read along the way from one frame to the next: the stroke passed T to the right well
    // before it was 50 pixels down.
    {"ShallowStrokeReadsStraightOnItsWay",
     440,
     1080,
     {{0, 0}, {300, -60}},
     {{InputAction::swipeRight, 1}}},
    {"DownRightNeedsLessDropThanDownLeft",
     440,
     1080,
     {{0, 0}, {130, -70}},
     {{InputAction::swipeDownRight, 1}}},
    {"DownLeftShortOfAHundredDownWaitsForLift",
     440,
     1080,
     {{0, 0}, {-130, -70}},
     {{InputAction::swipeLeft, kOnLift}}},
    {"DiagonalAtTheTunedDensity",
     440,
     1080,
     {{0, 0}, {-190, 190}},
     {{InputAction::swipeUpLeft, 1}}},
    // Twice the density, twice the pixels: the same offsets are a shorter stroke there.
    {"DiagonalDistancesGrowWithDensity", 880, 2160, {{0, 0}, {-190, 190}}, {}},
    {"DiagonalPastTheScaledTravel",
     880,
     2160,
     {{0, 0}, {-210, 210}},
     {{InputAction::swipeUpLeft, 1}}},
    {"UpLeftPastAHundredUp", 440, 1080, {{0, 0}, {-150, 120}}, {{InputAction::swipeUpLeft, 1}}},
    {"UpLeftShortOfAHundredWaitsForLift",
     440,
     1080,
     {{0, 0}, {-150, 90}},
     {{InputAction::swipeLeft, kOnLift}}},
    {"UpRight", 440, 1080, {{0, 0}, {130, 101}}, {{InputAction::swipeUpRight, 1}}},
    {"DownLeft", 440, 1080, {{0, 0}, {-130, -101}}, {{InputAction::swipeDownLeft, 1}}},
    {"DiagonalNeedsBothAxesPastFifty",
     440,
     1080,
     {{0, 0}, {130, -45}},
     {{InputAction::swipeRight, 1}}},
    {"DownRightJustInsideTheDiagonalBox",
     440,
     1080,
     {{0, 0}, {130, -55}},
     {{InputAction::swipeDownRight, 1}}},
    {"DiagonalSideShortOfTStaysSilentThenJudgedVertical",
     440,
     1080,
     {{0, 0}, {70, -130}},
     {{InputAction::swipeDown, kOnLift}}},
    {"StraightThresholdIsStrict", 440, 1080, {{0, 0}, {120, 0}}, {}},
    {"StraightJustPastThreshold", 440, 1080, {{0, 0}, {121, 0}}, {{InputAction::swipeRight, 1}}},
    {"ShortStrokeUpReportsNothing", 440, 1080, {{0, 0}, {0, 20}, {0, 40}}, {}},
    {"SlowStrokeUnderTReportsNothing",
     440,
     1080,
     {{0, 0},
      {0, 10},
      {0, 20},
      {0, 30},
      {0, 40},
      {0, 50},
      {0, 60},
      {0, 70},
      {0, 80},
      {0, 90},
      {0, 100},
      {0, 110}},
     {}},
    // Passed T downwards inside the diagonal box, then came back up before lifting.
    {"LiftJudgesTheLastPositionNotTheFarthest", 440, 1080, {{0, 0}, {70, -130}, {70, -30}}, {}},
    {"NoDensityUsesTwentiethOfWidth", 0, 800, {{0, 0}, {0, 30}}, {{InputAction::swipeUp, 1}}},
    {"NoDensityUnderT", 0, 800, {{0, 0}, {0, 20}}, {}},
    {"NoDensityLeft", 0, 800, {{0, 0}, {-25, 5}}, {{InputAction::swipeLeft, 1}}},
};

// Plays one row and checks the complete list of reports. For example {-150, 120} is more than 100
// up, so swipeUpLeft is due in frame 1, while {-150, 90} falls short and gives swipeLeft only once
// the stroke is judged after the lift. A missing, extra, late or early report fails the
// comparison.
TEST_P(SwipeGestureTest, ReportsAsTheThresholdsSay) {
    const GestureCase& c = GetParam();
    Build(c.width, 1920, c.dpi);
    SwipeController::expectedInput = InputAction::swipeUp;  // any swipe runs the same tracker

    // Turns the offsets into absolute screen positions, one for each frame of the drag.
    std::vector<glm::vec2> path;
    for (const glm::vec2& offset : c.offsets) {
        path.push_back(kStart + offset);
    }
    const engine::Stroke stroke = driver_.Drag(path);
    driver_.Step();  // the frame that judges the lifted stroke

    std::vector<Report> expected;
    for (const Expected& e : c.expected) {
        // With two positions, frames 0 and 1 carry them, the finger comes up in frame 2 and the
        // stroke is judged in frame 3, which is path.size() + 1.
        const int sample = e.sample == kOnLift ? static_cast<int>(path.size()) + 1 : e.sample;
        expected.push_back({e.action, stroke.firstFrame + sample});
    }
    EXPECT_EQ(reports_, expected);
    // Whether or not anything was reported, the finished stroke must leave no finger tracked, or
    // the next touch could not start one.
    EXPECT_EQ(swipe_->_currentFingerId, -1);
}

// Each case's name becomes part of its test's name, so names must be unique and use only letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Table, SwipeGestureTest, testing::ValuesIn(kGestureCases),
                         [](const testing::TestParamInfo<GestureCase>& info) {
                             return std::string(info.param.name);
                         });

// A separate suite for the tests that take no parameter, since TEST_F cannot supply one to
// SwipeGestureTest.
class SwipeControllerTest : public RecognizerFixture {};

TEST_F(SwipeControllerTest, SetUpDerivesTheDensityAndLogsIt) {
    Build(1080, 1920, 440.0f);
    EXPECT_FLOAT_EQ(swipe_->dpc, 200.0f);
    EXPECT_NEAR(swipe_->StraightSwipeDistance(), 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(swipe_->DiagonalScale(), 1.0f);
    EXPECT_EQ(swipe_->_sensitivity, 1.0f);
    EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "Screen heigth: 1920        440"),
              logLines_.end());
    EXPECT_NE(
        std::find(logLines_.begin(), logLines_.end(), "DPI: 200          SwipeTolerance: 0.007"),
        logLines_.end());
}

TEST_F(SwipeControllerTest, WithoutDensityTheScreenWidthSetsTheScale) {
    Build(800, 1280, 0.0f);
    EXPECT_FLOAT_EQ(swipe_->dpc, 40.0f);
    EXPECT_NEAR(swipe_->StraightSwipeDistance(), 24.0f, 1e-4f);
    EXPECT_FLOAT_EQ(swipe_->DiagonalScale(), 0.2f);
}

// A steady slide reports in the first frame that passes T, before the diagonal box can apply.
TEST_F(SwipeControllerTest, SteadySlidesReportInTheFirstFramePastT) {
    Build();
    SwipeController::expectedInput = InputAction::swipeUp;
    // Read from the controller rather than written as a number, so the expected frame follows
    // whatever screen Build sets up.
    const float threshold = swipe_->StraightSwipeDistance();
    struct Slide {
        glm::vec2 direction;
        InputAction action;
    };
    const Slide slides[] = {{{1, 0}, InputAction::swipeRight},
                            {{-1, 0}, InputAction::swipeLeft},
                            {{0, 1}, InputAction::swipeUp},
                            {{0, -1}, InputAction::swipeDown}};
    // The speed changes how far the finger moves between frames, and so which frame is the first
    // past the threshold.
    for (const float speed : {300.0f, 1500.0f, 4000.0f}) {
        for (const Slide& slide : slides) {
            // The same recogniser serves every slide, so earlier reports must go before the next
            // comparison.
            reports_.clear();
            const auto path = driver_.SwipePath(kStart, kStart + slide.direction * 400.0f, speed);
            const engine::Stroke stroke = driver_.Drag(path);
            driver_.Step();
            int firstPast = 0;
            // Finds the expected frame from the path itself. The <= mirrors the strict threshold:
            // a position exactly at T does not count yet. The loop has no bound of its own and
            // relies on the 400 pixel slide going past T.
            while (glm::length(path[static_cast<std::size_t>(firstPast)] - kStart) <= threshold) {
                ++firstPast;
            }
            SCOPED_TRACE(testing::Message() << ToString(slide.action) << " at " << speed);
            // One entry only: the rest of the slide and the lift must not report again.
            EXPECT_EQ(reports_,
                      (std::vector<Report>{{slide.action, stroke.firstFrame + firstPast}}));
        }
    }
}

// At frame 4 the finger is 100 pixels right and 8 down, still under T; at frame 5 it is 125 right
// and 10 down, past T and far from the 50 down a diagonal needs. The path runs on to 300 right,
// yet no second report may follow.
TEST_F(SwipeControllerTest, RightOfStartWithinFiftyPixelsIsStraightEvenIfDrifting) {
    Build();
    SwipeController::expectedInput = InputAction::swipeUp;
    // Drifts down by 2 pixels a frame while sliding right by 25: passes T at frame 5 with 10 down.
    std::vector<glm::vec2> path;
    for (int k = 0; k <= 12; ++k) {
        path.push_back(kStart + glm::vec2(25.0f * k, -2.0f * k));
    }
    const engine::Stroke stroke = driver_.Drag(path);
    EXPECT_EQ(reports_, (std::vector<Report>{{InputAction::swipeRight, stroke.firstFrame + 5}}));
}

// Unlike a swipe, a tap is not reduced to one report per stroke. The step before the touch and the
// two after it show that frames without a touch add nothing.
TEST_F(SwipeControllerTest, TapIsReportedEveryFrameATouchIsDown) {
    Build();
    SwipeController::expectedInput = InputAction::tap;
    driver_.Step();
    EXPECT_TRUE(reports_.empty());

    const engine::Stroke stroke = driver_.Hold(kStart, 5.0 / 60.0);
    driver_.Steps(2);
    std::vector<Report> expected;
    for (std::size_t k = 0; k < stroke.positions.size(); ++k) {
        expected.push_back({InputAction::tap, stroke.firstFrame + static_cast<std::int64_t>(k)});
    }
    EXPECT_EQ(reports_, expected);
    EXPECT_EQ(stroke.positions.size(), 6u);  // five frames held, then the frame it came up
}

// Covers a stroke made wholly during a pause, a finger caught by a pause midway, and a fresh
// stroke afterwards.
TEST_F(SwipeControllerTest, PauseReportsNothingAndForgetsTheFinger) {
    Build();
    SwipeController::expectedInput = InputAction::swipeUp;

    manager_->SetGameState(GameState::Pause);
    driver_.Swipe(kStart, kStart + glm::vec2(0, 400), 2000.0f);
    driver_.Step();
    EXPECT_TRUE(reports_.empty());

    // A finger tracked before the pause is dropped by it and not picked up again.
    manager_->SetGameState(GameState::PractisingTrick);
    const int finger = driver_.Down(kStart);
    driver_.Step();
    EXPECT_EQ(swipe_->_currentFingerId, finger);
    manager_->SetGameState(GameState::Pause);
    // A single paused frame is enough to drop the finger.
    driver_.Step();
    EXPECT_EQ(swipe_->_currentFingerId, -1);
    manager_->SetGameState(GameState::PractisingTrick);
    // The finger is still down and moves 400 pixels, well past T, but it did not begin after the
    // pause, so nothing may be reported.
    driver_.MoveTo(finger, kStart + glm::vec2(0, 400));
    driver_.Steps(2);
    driver_.Up(finger);
    driver_.Steps(2);
    EXPECT_TRUE(reports_.empty());

    // Back to normal, a new stroke reports.
    driver_.Swipe(kStart, kStart + glm::vec2(0, 400), 2000.0f);
    EXPECT_EQ(Actions(), (std::vector<InputAction>{InputAction::swipeUp}));
}

TEST_F(SwipeControllerTest, SecondFingerIsIgnoredWhileTheFirstIsTracked) {
    Build();
    SwipeController::expectedInput = InputAction::swipeUp;
    const int first = driver_.Down(kStart);
    driver_.Step();
    const int second = driver_.Down({100, 100});
    driver_.Step();
    for (int k = 1; k <= 10; ++k) {
        // The second finger travels 600 pixels on each axis, which would be a clear diagonal swipe
        // if it were tracked.
        driver_.MoveTo(second, glm::vec2(100, 100) + glm::vec2(60.0f * k, 60.0f * k));
        driver_.Step();
    }
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(swipe_->_currentFingerId, first);

    driver_.MoveTo(first, kStart + glm::vec2(0, -200));
    driver_.Step();
    EXPECT_EQ(Actions(), (std::vector<InputAction>{InputAction::swipeDown}));
    EXPECT_EQ(swipe_->t.fingerId, first);

    // The second finger lifting and moving on its own does not start a new stroke either: only a
    // touch that begins as the first one can be tracked.
    driver_.Up(second);
    driver_.Step();
    // The first finger has already given its swipeDown. Moving it far to the right and lifting it
    // must leave the count at one.
    driver_.MoveTo(first, kStart + glm::vec2(300, 0));
    driver_.Steps(2);
    driver_.Up(first);
    driver_.Steps(2);
    EXPECT_EQ(reports_.size(), 1u);
}

// The starting point decides: the first stroke begins at y 100, inside the rectangle, and stays
// ignored though it ends at 600, far outside. The second begins at 300 and reports.
TEST_F(SwipeControllerTest, ExcludedRectangleKeepsTouchesThatBeginThereUntracked) {
    Build();
    SwipeController::expectedInput = InputAction::swipeUp;
    swipe_->checkInvalidBounds = true;
    swipe_->_invalidRect = {{0.0f, 0.0f}, {1080.0f, 200.0f}};
    driver_.Swipe({540, 100}, {540, 600}, 2000.0f);
    driver_.Step();
    EXPECT_TRUE(reports_.empty());
    driver_.Swipe({540, 300}, {540, 800}, 2000.0f);
    EXPECT_EQ(Actions(), (std::vector<InputAction>{InputAction::swipeUp}));
}

TEST_F(SwipeControllerTest, TrailFollowsTheFingerWhileAGestureIsAwaited) {
    Build();
    // Nothing awaited: the trail stays hidden.
    driver_.Swipe(kStart, kStart + glm::vec2(0, 50), 500.0f, false);
    EXPECT_FALSE(trail_->activeSelf());
    driver_.Up(0);
    driver_.Steps(2);

    SwipeController::expectedInput = InputAction::swipeUp;
    const int finger = driver_.Down(kStart);
    driver_.Step();
    EXPECT_TRUE(trail_->activeSelf());
    // About 36 pixels from the start, short of T, so the finger stays tracked and the trail can be
    // seen following it.
    const glm::vec2 moved = kStart + glm::vec2(30, 20);
    driver_.MoveTo(finger, moved);
    driver_.Step();
    const glm::vec3 expected = camera_->ScreenToWorldPoint(moved, 15.0f);
    EXPECT_NEAR(trail_->transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(trail_->transform().position().y, expected.y, 1e-4f);
    EXPECT_NEAR(trail_->transform().position().z, expected.z, 1e-4f);
    // Measures depth along the camera's forward axis, not straight-line distance, so it must be 15
    // wherever on the screen the finger is.
    EXPECT_NEAR(glm::dot(trail_->transform().position() - camera_->transform().position(),
                         camera_->transform().forward()),
                15.0f, 1e-4f);

    // Lifting hides it even though nothing was recognised.
    driver_.Up(finger);
    driver_.Step();
    EXPECT_FALSE(trail_->activeSelf());
    EXPECT_TRUE(reports_.empty());
}

// Plays the same stroke without and with a listener. The final false leaves the finger down, so
// the trail is checked before the lift, which hides it in either case.
TEST_F(SwipeControllerTest, ARecognisedGestureHidesTheTrailOnlyWhenSomeoneListens) {
    Build();
    SwipeController::expectedInput = InputAction::swipeUp;

    Unsubscribe();
    logLines_.clear();
    driver_.Swipe(kStart, kStart + glm::vec2(0, 400), 2000.0f, false);
    EXPECT_TRUE(trail_->activeSelf());
    EXPECT_EQ(swipe_->_currentFingerId, -1);  // recognised all the same
    for (const std::string& line : logLines_) {
        EXPECT_EQ(line.find("raising an event"), std::string::npos) << line;
    }
    driver_.Up(0);
    driver_.Steps(2);
    EXPECT_FALSE(trail_->activeSelf());

    Subscribe();
    // Cleared again so that the line found below can only come from the stroke with a listener.
    logLines_.clear();
    driver_.Swipe(kStart, kStart + glm::vec2(0, 400), 2000.0f, false);
    EXPECT_FALSE(trail_->activeSelf());
    EXPECT_EQ(Actions(), (std::vector<InputAction>{InputAction::swipeUp}));
    EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "raising an event : swipeUp"),
              logLines_.end());
    driver_.Up(0);
    driver_.Steps(2);
}

}  // namespace
}  // namespace Trickfield
