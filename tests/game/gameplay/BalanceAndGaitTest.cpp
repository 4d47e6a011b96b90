// The balance meter, the horse's gait and the flaming hoop, on the real main scene.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "GameplayWorld.h"
#include "engine/anim/AnimationController.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GamePlayScreenBuilder.h"

namespace Trickfield {
namespace {

class BalanceAndGaitTest : public GameplayWorld {
protected:
    bool Running() { return !screen().isFailToPerform; }

    // A standing balancing trick, waiting for its first input: the meter is on and counting
    // down its grace time, with the lean at 0.
    void BalancingAtFirstInput() {
        Practice(TrickType::Arabesque);
        Give(InputAction::swipeUp);
        ASSERT_TRUE(game.RunUntil([&] { return Running(); }, 10.0));
        Give(InputAction::swipeUp);
        ASSERT_TRUE(game.RunUntil([&] { return screen().isBalancingMode(); }, 5.0));
        game.Tilt(0.0f);
        ASSERT_FLOAT_EQ(screen().zvalue, 0.0f);
    }

    void WaitOutGrace() {
        ASSERT_TRUE(game.RunUntil([&] { return screen().delay <= 0.0f; }, 2.0));
    }

    float HoopDistance() {
        return glm::distance(screen().drovantransform->position(),
                             screen().flamingHoopTransform->position());
    }

    bool Fired(const engine::AnimationController& controller, const std::string& name) {
        for (const auto& trigger : controller.firedTriggers()) {
            if (trigger.name == name) {
                return true;
            }
        }
        return false;
    }

    // The meter's colour, driven through the animation controller on the needle's object.
    engine::AnimationController& MeterColour() {
        return *screen().meterIndicator->gameObject().GetComponent<engine::AnimationController>();
    }

    bool InSlowMotion() { return game.engine().time().timeScale() < 0.5; }

    // The hoop trick practised up to its jump window.
    void HoopWindowOpen() {
        Practice(TrickType::Flaming_Hoop);
        Give(InputAction::swipeUp);
        ASSERT_TRUE(game.RunUntil([&] { return Running(); }, 10.0));
        Give(InputAction::swipeUp);
        ASSERT_TRUE(game.RunUntil([&] { return InSlowMotion(); }, 10.0));
    }
};

TEST_F(BalanceAndGaitTest, LevelDeviceDriftsTowardTheLeftAndFallsAfterAboutThirtySevenSeconds) {
    BalancingAtFirstInput();
    WaitOutGrace();
    const double graceOver = Now();
    const float start = screen().zvalue;
    game.Seconds(2.0);
    EXPECT_NEAR(screen().zvalue - start, -2.4f, 0.05f);
    const float c = screen().zvalue / 45.0f;
    EXPECT_FLOAT_EQ(rider().GetFloat("Blend"), -c);
    EXPECT_FLOAT_EQ(MeterColour().GetFloat("Blend"), std::abs(c));
    EXPECT_NEAR(screen().meterIndicator->eulerAngles().z, 360.0f + screen().zvalue, 0.01f);

    // From 0, the drift alone reaches -45 after 45 / 1.2 = 37.5 s of balancing.
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 60.0));
    EXPECT_NEAR(Now() - graceOver, 37.5, 0.1);
    EXPECT_EQ(rider().GetInteger("Direction"), 1);
    EXPECT_TRUE(screen().fellDownLefttSide);
}

TEST_F(BalanceAndGaitTest, TenthOfAGTiltFallsWithinThreeQuartersOfASecond) {
    BalancingAtFirstInput();
    game.Tilt(0.1f);
    const double tilted = Now();
    WaitOutGrace();
    EXPECT_NEAR(Now() - tilted, 0.6, 1.5 / 60.0);  // the lean holds still through the grace
    EXPECT_FLOAT_EQ(screen().zvalue, 0.0f);
    const double graceOver = Now();
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 2.0));
    EXPECT_LE(Now() - graceOver, 0.76);
    EXPECT_GE(Now() - graceOver, 0.7);
    EXPECT_EQ(rider().GetInteger("Direction"), 1);  // a lean to the negative side: to the left
    EXPECT_EQ(screen().ombryStateWhenFailing, OmbryState::standing);
}

struct ClampCase {
    const char* name;
    float tilt;
    float lean;
    float riderBlend;
    int direction;
};

class LeanClampTest : public BalanceAndGaitTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(LeanClampTest, LeanStopsAtEightyAndTheBlendsSaturate) {
    const ClampCase& clamp = GetParam();
    BalancingAtFirstInput();
    WaitOutGrace();
    game.Tilt(clamp.tilt);
    game.Frames(2);
    EXPECT_FLOAT_EQ(screen().zvalue, clamp.lean);
    EXPECT_FLOAT_EQ(rider().GetFloat("Blend"), clamp.riderBlend);
    EXPECT_FLOAT_EQ(MeterColour().GetFloat("Blend"), 1.0f);
    EXPECT_EQ(rider().GetInteger("Direction"), clamp.direction);
    game.Frames(30);
    EXPECT_FLOAT_EQ(screen().zvalue, clamp.lean);  // the fall leaves the meter inert
}

INSTANTIATE_TEST_SUITE_P(BothWays, LeanClampTest,
                         ::testing::Values(ClampCase{"Left", 10.0f, -80.0f, 1.0f, 1},
                                           ClampCase{"Right", -10.0f, 80.0f, -1.0f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class FrozenRunTest : public BalanceAndGaitTest, public ::testing::WithParamInterface<bool> {};

// Losing focus or opening the exit popup stops the horse, the meter and the step's clock.
TEST_P(FrozenRunTest, NothingMovesWhileFrozen) {
    const bool byPopup = GetParam();
    BalancingAtFirstInput();
    Give(InputAction::swipeUp);
    BalanceFor(1.0);

    if (byPopup) {
        game.Back();
        ASSERT_EQ(game.gameManager().gameState(), GameState::Pause);
    } else {
        game.Focus(false);
        game.Frames(1);
        ASSERT_TRUE(screen().lostFocus);
    }
    EXPECT_DOUBLE_EQ(game.engine().time().timeScale(), 0.0);
    const float lean = screen().zvalue;
    const glm::vec3 horseAt = screen().drovantransform->position();
    const float fill = screen().timeSlider->fillAmount();
    game.Tilt(0.1f);
    game.Seconds(3.0);
    EXPECT_FLOAT_EQ(screen().zvalue, lean);
    EXPECT_EQ(screen().drovantransform->position(), horseAt);
    EXPECT_FLOAT_EQ(screen().timeSlider->fillAmount(), fill);
    EXPECT_FALSE(screen().isFailToPerform);

    game.Tilt(0.0f);
    if (byPopup) {
        ASSERT_TRUE(game.Click("noButton"));
    } else {
        game.Focus(true);
    }
    game.Frames(3);
    EXPECT_DOUBLE_EQ(game.engine().time().timeScale(), 1.0);
    EXPECT_NE(screen().zvalue, lean);
    EXPECT_NE(screen().drovantransform->position(), horseAt);
}

INSTANTIATE_TEST_SUITE_P(FocusAndPopup, FrozenRunTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Popup" : "Focus"; });

// Screens refresh at 60, 120 or 144 Hz: the balance and the gait's sounds feel the same at each.
class FrameRateTest : public BalanceAndGaitTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { game.gestures().SetFrameTime(1.0 / GetParam()); }
    double frameTime() const { return 1.0 / GetParam(); }
};

TEST_P(FrameRateTest, ATiltLeansAsFastInSecondsAtAnyRate) {
    BalancingAtFirstInput();
    WaitOutGrace();
    game.Tilt(0.05f);
    const double tilted = Now();
    game.Seconds(0.25);
    // 0.05 g is half a degree per 60 Hz frame, plus the drift of 1.2 degrees a second.
    const double seconds = Now() - tilted;
    EXPECT_NEAR(screen().zvalue, -(30.0 + 1.2) * seconds, 0.01);

    // From there a tenth of a g falls within the same time at every rate.
    game.Tilt(0.1f);
    const float lean = screen().zvalue;
    const double fallFrom = Now();
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 2.0));
    const double expected = (45.0 + lean) / (60.0 + 1.2);
    EXPECT_NEAR(Now() - fallFrom, expected, frameTime() + 1e-6);
}

TEST_P(FrameRateTest, TheGaitChangeNeighsAsOftenAtAnyRate) {
    Practice(TrickType::Ombry_No_Hand);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(game.RunUntil([&] { return Running(); }, 10.0));
    const std::size_t soundsBefore = SoundCount();
    screen().ChangeHorseMoveType(HorseMoveType::Run);
    game.Seconds(5.0);
    ASSERT_FALSE(screen().IsRoutineRunning(GamePlayScreen::kBlendRoutine));
    EXPECT_EQ(Count(SoundsSince(soundsBefore), "Horse_neigh"), 1);

    const std::size_t beforeTrot = SoundCount();
    screen().ChangeHorseMoveType(HorseMoveType::Trot);
    game.Seconds(5.0);
    ASSERT_FALSE(screen().IsRoutineRunning(GamePlayScreen::kBlendRoutine));
    EXPECT_EQ(Count(SoundsSince(beforeTrot), "Horse_snort"), 1);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameRateTest, ::testing::Values(60, 120, 144),
                         [](const auto& info) { return std::to_string(info.param) + "Hz"; });

TEST_F(BalanceAndGaitTest, HorseCirclesTheRingAndEasesIntoARunWithOneCrossFade) {
    Practice(TrickType::Ombry_No_Hand);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(game.RunUntil([&] { return Running(); }, 10.0));
    game.Seconds(6.0);  // the sitting trick waits for its first input without a limit
    EXPECT_NEAR(screen().accelerateVal, 6.0f, 0.01f);

    // The horse keeps to the ring, facing along it.
    const glm::vec3 centre = screen().axis->position();
    const glm::vec3 horseAt = screen().drovantransform->position();
    EXPECT_NEAR(glm::distance(horseAt, centre), RingLayout::kRadius, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(horseAt - centre), screen().drovantransform->forward()),
                0.0f, 1e-3f);

    const std::size_t soundsBefore = SoundCount();
    screen().ChangeHorseMoveType(HorseMoveType::Run);
    EXPECT_TRUE(screen().runTrail->isPlaying());
    EXPECT_FALSE(screen().trotTrail->isPlaying());
    game.Seconds(0.5);
    screen().ChangeHorseMoveType(HorseMoveType::Run);  // the voice again, but no new cross-fade
    game.Seconds(0.5);
    EXPECT_EQ(Count(SoundsSince(soundsBefore), "Ombry_Easy_Boy"), 2);
    // One cross-fade a second old: the gap closes by the frame time each frame.
    EXPECT_NEAR(horse().GetFloat("Blend"), 1.0f - std::pow(1.0f - 1.0f / 60.0f, 60.0f), 0.02f);
    EXPECT_FLOAT_EQ(rider().GetFloat("SittingBlend"), horse().GetFloat("Blend"));
    EXPECT_NEAR(screen().accelerateVal, 15.0f - 9.0f * std::pow(1.0f - 2.0f / 60.0f, 60.0f), 0.15f);

    game.Seconds(3.3);
    EXPECT_TRUE(screen().IsRoutineRunning(GamePlayScreen::kBlendRoutine));
    game.Seconds(0.4);
    EXPECT_FALSE(screen().IsRoutineRunning(GamePlayScreen::kBlendRoutine));  // about 4.6 s
    EXPECT_GE(horse().GetFloat("Blend"), 0.99f);
    EXPECT_EQ(Count(SoundsSince(soundsBefore), "Horse_neigh"), 1);  // once per gait change
    EXPECT_NEAR(glm::distance(screen().drovantransform->position(), centre), RingLayout::kRadius,
                1e-3f);
}

// Near a fall the needle's dots are larger and square, like the scale's fall marks, so the meter
// reads in grey as well as in colour.
TEST_F(BalanceAndGaitTest, TheMeterWarnsBySizeAndShapeNotOnlyColour) {
    BalancingAtFirstInput();
    WaitOutGrace();
    auto image = [&](const char* name) {
        return game.FindActive(name)->GetComponent<engine::Image>();
    };
    auto size = [&](const char* name) {
        return game.FindActive(name)->rectTransform()->sizeDelta.x;
    };
    auto round = [&](const char* name) {
        return std::abs(image(name)->cornerRadius - size(name) / 2.0f) < 1e-3f;
    };
    EXPECT_TRUE(round("meterScale80"));    // level
    EXPECT_FALSE(round("meterScale0"));    // the left fall
    EXPECT_FALSE(round("meterScale160"));  // the right fall
    EXPECT_GT(size("meterScale0"), size("meterScale80"));

    game.Frames(1);
    const float levelTip = size("meterNeedle5");
    EXPECT_TRUE(round("meterNeedle5"));
    game.Tilt(0.1f);
    ASSERT_TRUE(game.RunUntil([&] { return std::abs(screen().zvalue) > 0.9f * 45.0f; }, 2.0));
    game.Tilt(0.0f);
    game.Frames(1);
    EXPECT_GT(size("meterNeedle5"), 1.4f * levelTip);
    EXPECT_FALSE(round("meterNeedle5"));
}

// Leaving mid-trick, leaning and galloping, leaves neither pose behind for the next attempt.
TEST_F(BalanceAndGaitTest, LeavingResetsTheLeanAndTheGait) {
    BalancingAtFirstInput();
    WaitOutGrace();
    screen().ChangeHorseMoveType(HorseMoveType::Run);
    BalanceFor(5.0);
    ASSERT_GT(horse().GetFloat("Blend"), 0.9f);
    game.Tilt(0.05f);
    game.Frames(20);
    ASSERT_GT(std::abs(rider().GetFloat("Blend")), 0.1f);
    ASSERT_FALSE(screen().isFailToPerform);

    game.Back();
    ASSERT_TRUE(game.Click("yesButton"));
    game.Frames(2);
    ASSERT_TRUE(game.IsActive("HomeScreen"));
    EXPECT_FLOAT_EQ(rider().GetFloat("Blend"), 0.0f);
    EXPECT_FLOAT_EQ(rider().GetFloat("SittingBlend"), 0.0f);
    EXPECT_FLOAT_EQ(horse().GetFloat("Blend"), 0.0f);
    EXPECT_TRUE(rider().GetBool("isSittingRequired"));  // not left standing for a seated trick

    // A trotting trick next: the horse trots from the start.
    Practice(TrickType::Ombry_No_Hand);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(game.RunUntil([&] { return Running(); }, 10.0));
    EXPECT_FLOAT_EQ(horse().GetFloat("Blend"), 0.0f);
    EXPECT_FLOAT_EQ(rider().GetFloat("Blend"), 0.0f);
    // The gait was put back to a trot too: asking for one is no change, so no fade from a run.
    screen().ChangeHorseMoveType(HorseMoveType::Trot);
    EXPECT_FALSE(screen().IsRoutineRunning(GamePlayScreen::kBlendRoutine));
}

TEST_F(BalanceAndGaitTest, SwipeUpInTheWindowJumpsTheHoop) {
    HoopWindowOpen();
    EXPECT_LT(HoopDistance(), 8.4f);
    EXPECT_GE(HoopDistance(), 8.0f);
    EXPECT_NEAR(game.engine().time().timeScale(), 0.02, 1e-9);
    const std::size_t soundsBefore = SoundCount();

    game.Swipe(InputAction::swipeLeft);  // the wrong way: the window stays open
    EXPECT_TRUE(InSlowMotion());
    game.Swipe(InputAction::swipeUp);
    EXPECT_DOUBLE_EQ(game.engine().time().timeScale(), 1.0);
    EXPECT_GE(HoopDistance(), 5.3f);

    ASSERT_TRUE(game.RunUntil([&] { return Fired(horse(), "isJump"); }, 5.0));
    EXPECT_LT(HoopDistance(), 5.3f);
    EXPECT_GT(HoopDistance(), 5.0f);
    EXPECT_TRUE(Fired(rider(), "Flaming_Hoop"));
    EXPECT_FALSE(Fired(rider(), "Flaming_HoopFail"));
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Woohoo! You did it!"); }, 5.0));
    const auto clips = SoundsSince(soundsBefore);
    EXPECT_EQ(Count(clips, "Ombry_Yah"), 1);
    EXPECT_EQ(Count(clips, "Ombry_Wohoo_we_made_it"), 1);
    EXPECT_FLOAT_EQ(trick(TrickType::Flaming_Hoop).PracticeProgress(), 3.0f);
}

// An interruption in the jump window (the app losing focus, the exit question answered no)
// stops time while it lasts and then gives back the slow motion: the player still has the
// window's real time to swipe, and the jump still comes.
TEST_F(BalanceAndGaitTest, AnInterruptionInTheWindowGivesBackTheSlowMotion) {
    struct Case {
        const char* name;
        void (*interrupt)(GameHarness&);
        void (*resume)(GameHarness&);
    };
    const Case cases[] = {
        {"focus", [](GameHarness& g) { g.Focus(false); }, [](GameHarness& g) { g.Focus(true); }},
        {"exit popup, no", [](GameHarness& g) { g.Back(); },
         [](GameHarness& g) { ASSERT_TRUE(g.Click("noButton")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoopWindowOpen();
        c.interrupt(game);
        game.Frames(1);
        EXPECT_DOUBLE_EQ(game.engine().time().timeScale(), 0.0);
        c.resume(game);
        game.Frames(1);
        EXPECT_NEAR(game.engine().time().timeScale(), GamePlayScreen::kSlowMotionTimeScale, 1e-9);
        EXPECT_EQ(SwipeController::expectedInput, InputAction::swipeUp);  // still the window
        // Well past the 0.35 s the rest of the window would last at full speed.
        game.Seconds(2.0);
        EXPECT_FALSE(Fired(horse(), "Flaming_HoopFail"));
        game.Swipe(InputAction::swipeUp);
        EXPECT_DOUBLE_EQ(game.engine().time().timeScale(), 1.0);
        ASSERT_TRUE(game.RunUntil([&] { return Fired(horse(), "isJump"); }, 5.0));
        EXPECT_FALSE(Fired(horse(), "Flaming_HoopFail"));
        // Next case from the practice list, as after leaving the ring.
        game.gameManager().SetGameState(GameState::PracticeScreen);
        screen().Reset();
    }
}

TEST_F(BalanceAndGaitTest, LeavingInTheWindowEndsTheSlowMotion) {
    HoopWindowOpen();
    game.Back();
    ASSERT_TRUE(game.Click("yesButton"));
    game.Frames(2);
    EXPECT_TRUE(game.IsActive("HomeScreen"));
    EXPECT_FALSE(screen().isSlowMotion());
    EXPECT_DOUBLE_EQ(game.engine().time().timeScale(), 1.0);
}

TEST_F(BalanceAndGaitTest, PerformedHoopEarnsItsReward) {
    Perform({TrickType::Flaming_Hoop});
    ASSERT_TRUE(PlayUntil([&] { return game.IsActive("ResultScreen"); }, 90.0));
    EXPECT_TRUE(Fired(horse(), "isJump"));
    EXPECT_EQ(screen().pointsEarnedInThisLevel, trick(TrickType::Flaming_Hoop).reward);
    EXPECT_FALSE(game.IsActive("flamingHoopTransform"));
}

}  // namespace
}  // namespace Trickfield
