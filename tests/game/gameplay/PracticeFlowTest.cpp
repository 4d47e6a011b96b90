// Practice runs on the real main scene, driven by gestures and tilt.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameplayWorld.h"
#include "engine/anim/AnimationController.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/Trick.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/tween/TweenPositionAdvanced.h"

namespace Trickfield {
namespace {

// Adds readers for the trick data in the settings store, so a test can tell a value that was
// really saved from one held only by the Trick object. The mounting helper takes a run to the
// point where a standing trick asks for its first step.
class PracticeFlowTest : public GameplayWorld {
protected:
    // The progress of a trick as stored in the settings store.
    float StoredProgress(TrickType type) {
        const std::string text =
            game.engine().settings().GetString(std::string(ConstantStorage::trickData), "");
        if (text.empty()) {
            // No progress is negative, so -1 tells "nothing stored yet" from a stored progress of
            // 0.
            return -1.0f;
        }
        const auto json = nlohmann::json::parse(text);
        // Type values start at 1 and the array at 0, hence the - 1: the trick with type value 1 is
        // entry 0.
        return json.at("trick").at(static_cast<int>(type) - 1).at("practiceProgress").get<float>();
    }

    // Needs trick data to have been saved already: parsing an empty text throws, and unlike
    // StoredProgress there is no value for that case.
    bool StoredReady(TrickType type) {
        const auto json = nlohmann::json::parse(
            game.engine().settings().GetString(std::string(ConstantStorage::trickData), ""));
        return json.at("trick").at(static_cast<int>(type) - 1).at("isReadyToPerform").get<bool>();
    }

    // True only while a run is going on. The flag is set before mounting, after a fall and also
    // after a completed practice, so waiting for this to turn true is how the tests find the end
    // of a mount or restart.
    bool Practising() { return !screen().isFailToPerform; }

    // Counts frames at 60 per second, so slow motion does not distort the result: 228 frames after
    // the trigger gives 3.8.
    double SecondsSinceFrame(std::int64_t frame) {
        return static_cast<double>(game.engine().time().frameCount() - frame) / 60.0;
    }

    // Mounts and stands up, ready for the trick's first input.
    void MountAndStand() {
        // Only for tricks done standing; seated ones take the first swipe and the wait alone. The
        // second swipe has to come after the wait, as standing up is asked for only once the climb
        // is over.
        Give(InputAction::swipeUp);
        ASSERT_TRUE(BalanceUntil([&] { return Practising(); }, 10.0));
        Give(InputAction::swipeUp);  // "Swipe up to stand"
    }
};

TEST_F(PracticeFlowTest, StandingBalancingTrickPractisedToTheEnd) {
    Practice(TrickType::Standing_Spin);
    EXPECT_EQ(game.gameManager().gameState(), GameState::PractisingTrick);
    EXPECT_TRUE(game.ShowsText("Swipe up to start"));
    EXPECT_EQ(SwipeController::expectedInput, InputAction::swipeUp);
    EXPECT_TRUE(game.IsActive("mainParent"));  // the gesture hint

    Give(InputAction::swipeUp);
    // Copied rather than referenced: more triggers are fired during the run, and the frame of this
    // one is needed below.
    const auto climb = rider().firedTriggers().back();
    EXPECT_EQ(climb.name, "ClimbToHorse");
    EXPECT_EQ(horse().firedTriggers().back().name, "ClimbToHorse");
    ASSERT_TRUE(BalanceUntil([&] { return Practising(); }, 10.0));
    // The climb takes 3.8 s, or 228 frames, with room for one and a half frames of rounding.
    EXPECT_NEAR(SecondsSinceFrame(climb.frame), 3.8, 1.5 / 60.0);
    EXPECT_TRUE(game.ShowsText("Swipe up to stand"));
    EXPECT_TRUE(screen().isBalancingMode() == false);

    // The first swipe answers "Swipe up to stand"; the circle is the trick's own step and turns
    // the balance meter on.
    Give(InputAction::swipeUp);
    Give(InputAction::swipeCircle);
    EXPECT_TRUE(screen().isBalancingMode());
    EXPECT_TRUE(game.IsActive("meterIndicator"));

    ASSERT_TRUE(BalanceUntil([&] { return game.ShowsText("Woohoo! You did it!"); }, 10.0));
    EXPECT_FLOAT_EQ(trick(TrickType::Standing_Spin).PracticeProgress(), 3.0f);
    EXPECT_TRUE(trick(TrickType::Standing_Spin).isReadyToPerform);
    // The same values are read from the store because the Trick object alone would not show that
    // the completion was saved.
    EXPECT_FLOAT_EQ(StoredProgress(TrickType::Standing_Spin), 3.0f);
    EXPECT_TRUE(StoredReady(TrickType::Standing_Spin));
    EXPECT_FALSE(game.IsActive("meterIndicator"));

    bool reported = false;
    // Searches all recorded calls, since other events may surround this one. Name and context have
    // to match in the same call.
    for (const auto& call : game.analytics().calls) {
        if (call.name == "you_did_it" &&
            call.contextData == ContextData{{"practice_trick", "complete_5"}}) {
            reported = true;
        }
    }
    EXPECT_TRUE(reported);

    ASSERT_TRUE(game.RunUntil([&] { return game.IsActive("PracticeTricksScreen"); }, 10.0));
    // The flag is set after a success too, since no run is going on any more.
    EXPECT_TRUE(screen().isFailToPerform);
}

// One row is a trick and the side she falls to. The sign of the tilt decides the direction, and
// the direction decides how long the fall takes: 1.233 s for 1 and 4.933 s for -1. firstStep has
// to be the gesture the trick asks for first, or the run fails before the meter comes on.
struct FallCase {
    const char* name;
    TrickType trick;
    InputAction firstStep;
    const char* failId;
    float tilt;
    int direction;         // the rider's "Direction"
    double fallAnimation;  // the wait after the 2.7 s of the failure notice
};

class PracticeFallTest : public PracticeFlowTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PracticeFallTest, FallWaitsForTheSideAndRestartsFromTheGround) {
    const FallCase& fall = GetParam();
    Practice(fall.trick);
    // A seated trick asks for its first step straight after the climb, so the swipe for standing
    // up would be a wrong input there.
    if (trick(fall.trick).isSittingPosture) {
        Give(InputAction::swipeUp);
        ASSERT_TRUE(BalanceUntil([&] { return Practising(); }, 10.0));
    } else {
        MountAndStand();
    }
    Give(fall.firstStep);
    // The tilt waits for the meter, so that what ends the run is the lost balance.
    ASSERT_TRUE(game.RunUntil([&] { return screen().isBalancingMode(); }, 5.0));
    // Counts every trigger fired so far, not just climbs. The first mount fired ClimbToHorse as
    // well, so the check after the restart needs a longer list besides the right last name.
    const int climbs = static_cast<int>(rider().firedTriggers().size());

    game.Tilt(fall.tilt);
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 5.0));
    const double fellAt = Now();
    EXPECT_EQ(rider().GetInteger("Direction"), fall.direction);
    // Standing is expected for the seated side hang too: losing balance puts her on the ground, so
    // she has to climb again instead of restarting from the saddle.
    EXPECT_EQ(screen().ombryStateWhenFailing, OmbryState::standing);
    game.Tilt(0.0f);

    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 15.0));
    // The restart is offered only after the notice and the whole fall: 2.7 + 1.233 = 3.933 s on
    // one side, 2.7 + 4.933 = 7.633 s on the other.
    EXPECT_NEAR(Now() - fellAt, 2.7 + fall.fallAnimation, 0.1);
    EXPECT_FALSE(rider().GetBool("isFailed"));
    const auto& calls = game.analytics().calls;
    // Exactly one report for each fall; a second one would fail the test just as a missing one
    // would.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [&fall](const auto& call) {
                                return call.name == "try_again" &&
                                       call.contextData == ContextData{{"practice_trick",
                                                                        std::string(fall.failId)}};
                            }),
              1);
    EXPECT_EQ(game.gameManager().gameState(), GameState::PractisingTrick);

    Give(InputAction::swipeUp);
    const auto& fired = rider().firedTriggers();
    ASSERT_GT(static_cast<int>(fired.size()), climbs);
    EXPECT_EQ(fired.back().name, "ClimbToHorse");
    ASSERT_TRUE(game.RunUntil([&] { return Practising(); }, 10.0));
    EXPECT_NEAR(SecondsSinceFrame(fired.back().frame), 3.8, 1.5 / 60.0);
}

// The seated balancing trick whose later steps include a shake gets the same time as the others.
INSTANTIATE_TEST_SUITE_P(
    BothSides, PracticeFallTest,
    ::testing::Values(
        FallCase{"Left", TrickType::Arabesque, InputAction::swipeUp, "fail_4", 0.1f, 1, 1.233},
        FallCase{"Right", TrickType::Arabesque, InputAction::swipeUp, "fail_4", -0.1f, -1, 4.933},
        FallCase{"SideHangLeft", TrickType::Upside_Down_Side_Hang, InputAction::swipeRight,
                 "fail_9", 0.1f, 1, 1.233},
        FallCase{"SideHangRight", TrickType::Upside_Down_Side_Hang, InputAction::swipeRight,
                 "fail_9", -0.1f, -1, 4.933}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PracticeFlowTest, MissedHoopRestartsFromTheSaddle) {
    Practice(TrickType::Flaming_Hoop);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(BalanceUntil([&] { return Practising(); }, 10.0));
    Give(InputAction::swipeUp);  // the trick's one step: the horse breaks into a run

    // The slowed time scale marks the moment the jump window opens, so the hoop, the notice and
    // the expected swipe are checked only from here on.
    ASSERT_TRUE(game.RunUntil([&] { return game.engine().time().timeScale() < 0.5; }, 10.0));
    EXPECT_TRUE(game.IsActive("flamingHoopTransform"));
    EXPECT_TRUE(game.ShowsText("Swipe up to jump"));
    EXPECT_EQ(SwipeController::expectedInput, InputAction::swipeUp);

    // No swipe: the window runs out when the horse is within 8 of the hoop.
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 40.0));
    // Missing the hoop has to end the slow motion as well, or the restart and all that follows
    // would run slowed.
    EXPECT_DOUBLE_EQ(game.engine().time().timeScale(), 1.0);
    EXPECT_EQ(screen().ombryStateWhenFailing, OmbryState::sitting);
    EXPECT_EQ(rider().GetInteger("Direction"), 1);
    // Looks through the whole history, because further triggers may follow the one sought and the
    // last entry alone would not do.
    auto fired = [](const engine::AnimationController& controller, const std::string& name) {
        for (const auto& trigger : controller.firedTriggers()) {
            if (trigger.name == name) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(fired(rider(), "Flaming_HoopFail"));
    EXPECT_TRUE(fired(horse(), "Flaming_HoopFail"));
    EXPECT_FALSE(fired(horse(), "isJump"));
    // The miss is decided: the trail no longer follows the finger and no swipe is eaten.
    EXPECT_EQ(SwipeController::expectedInput, InputAction::none);

    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 10.0));
    EXPECT_FALSE(game.IsActive("flamingHoopTransform"));
    Give(InputAction::swipeUp);
    const auto restart = rider().firedTriggers().back();
    EXPECT_EQ(restart.name, "RestartFromSitting");
    ASSERT_TRUE(game.RunUntil([&] { return Practising(); }, 5.0));
    // From the saddle the run is back after 0.1 s, about 6 frames, against 3.8 s for a climb from
    // the ground.
    EXPECT_NEAR(SecondsSinceFrame(restart.frame), 0.1, 1.5 / 60.0);
}

// Balancing tricks teach the tilt once, when the meter first comes on, with the tilt mark; the
// later steps do not say it again. Standing and seated balancing tricks alike.
TEST_F(PracticeFlowTest, TheTiltLessonComesOnceAtTheFirstBalancingStep) {
    const std::string lesson = "Tilt device to keep the balance meter in the center";
    struct Case {
        TrickType trick;
        bool standing;
    };
    // Both tricks run one after the other in the same world, so the second also shows that the
    // lesson is given again for another trick.
    for (const Case c :
         {Case{TrickType::Stand_Up, true}, Case{TrickType::Upside_Down_Side_Hang, false}}) {
        SCOPED_TRACE(std::string(ToString(c.trick)));
        Practice(c.trick);
        if (c.standing) {
            MountAndStand();
        } else {
            Give(InputAction::swipeUp);
            ASSERT_TRUE(BalanceUntil([&] { return Practising(); }, 10.0));
        }
        int lessons = 0;
        bool wasShown = false;
        bool markWithIt = false;
        ASSERT_TRUE(PlayUntil([&] {
            // The text alone is not enough, as it can stay on the bar after the bar has slid out;
            // the forward direction tells that it is being shown.
            const bool shown =
                screen().nofificationText->text() == lesson &&
                screen().notificationBar->direction() == UITweener::Direction::Forward;
            // Counts only the change from hidden to shown, so a lesson that stays up for many
            // frames is one lesson. The mark is sampled at that same moment, because it disappears
            // again before the trick ends.
            if (shown && !wasShown) {
                ++lessons;
                markWithIt = game.IsActive("tiltMark");
            }
            wasShown = shown;
            return game.ShowsText("Woohoo! You did it!");
        }));
        EXPECT_EQ(lessons, 1);
        EXPECT_TRUE(markWithIt);
        EXPECT_FALSE(game.IsActive("tiltMark"));  // gone again after a few seconds
        // The next round may start only when the screen has returned to the trick list by itself.
        ASSERT_TRUE(game.RunUntil([&] { return game.IsActive("PracticeTricksScreen"); }, 20.0));
    }
}

TEST_F(PracticeFlowTest, StoredProgressIsTheBestAttempt) {
    // A reference to the live trick, so the later reads see what each attempt has changed.
    Trick& arabesque = trick(TrickType::Arabesque);
    Practice(TrickType::Arabesque);
    MountAndStand();

    // First attempt: through the first step (1.5 s) and about a second into the second.
    Give(InputAction::swipeUp);
    Give(InputAction::swipeUpRight);
    BalanceFor(1.0);
    game.Tilt(1.0f);  // a hard lean: she falls within a few frames
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 2.0));
    game.Tilt(0.0f);
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 10.0));
    const float best = arabesque.PracticeProgress();
    // 1.5 s of the first step and the second step's time up to the fall (the swipe's own
    // frames, the second of balancing and the fall's few frames).
    EXPECT_GT(best, 2.6f);
    EXPECT_LT(best, 3.1f);
    EXPECT_FLOAT_EQ(StoredProgress(TrickType::Arabesque), best);
    EXPECT_FALSE(arabesque.isReadyToPerform);

    // Second attempt: a fall half a second into the first step leaves the best as it was.
    MountAndStand();
    Give(InputAction::swipeUp);
    BalanceFor(0.5);
    game.Tilt(1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 2.0));
    game.Tilt(0.0f);
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 10.0));
    // The second attempt ends within the first step, below 1.5 s, while the best is above 2.6.
    // Overwriting or adding up would both show here.
    EXPECT_FLOAT_EQ(arabesque.PracticeProgress(), best);
    EXPECT_FLOAT_EQ(StoredProgress(TrickType::Arabesque), best);
}

TEST_F(PracticeFlowTest, ExitPopupFreezesTheRunAndLeavingSavesNothing) {
    // The raw text is kept, so that any change to the saved data is noticed, not just one to this
    // trick.
    const std::string storedBefore =
        game.engine().settings().GetString(std::string(ConstantStorage::trickData), "");
    Practice(TrickType::Arabesque);
    MountAndStand();
    Give(InputAction::swipeUp);
    BalanceFor(0.8);  // past the meter's grace time, into the step

    // A slight lean keeps the meter moving. With a level device the lean might stand still anyway,
    // and neither the freeze nor the resumption below would prove anything.
    game.Tilt(0.02f);
    game.Back();
    ASSERT_TRUE(game.ShowsText("Exit Practice?"));
    EXPECT_TRUE(game.ShowsText("Are you sure you want to stop the practice?"));
    EXPECT_EQ(game.gameManager().gameState(), GameState::Pause);
    // Balance, horse and step timer are noted separately, since each of them could run on under
    // the popup without the others.
    const float lean = screen().zvalue;
    const glm::vec3 horseAt = screen().drovantransform->position();
    const float sliderFill = screen().timeSlider->fillAmount();
    game.Seconds(2.0);
    EXPECT_FLOAT_EQ(screen().zvalue, lean);
    EXPECT_EQ(screen().drovantransform->position(), horseAt);
    EXPECT_FLOAT_EQ(screen().timeSlider->fillAmount(), sliderFill);

    game.Back();  // a second request while the popup is open is ignored
    EXPECT_EQ(PopupFactory::Instance()->StackedPopups().size(), 1u);

    ASSERT_TRUE(game.Click("noButton"));
    game.Frames(2);
    EXPECT_EQ(game.gameManager().gameState(), GameState::PractisingTrick);
    EXPECT_FALSE(screen().isFailToPerform);
    EXPECT_NE(screen().zvalue, lean);  // the run goes on where it stood

    game.Back();
    ASSERT_TRUE(game.Click("yesButton"));
    game.Frames(2);
    EXPECT_FALSE(game.IsActive("GamePlayScreen"));
    EXPECT_TRUE(game.IsActive("HomeScreen"));
    // About 0.8 s had been practised. A fall would have kept that as progress; leaving drops it
    // both in the store and in the trick.
    EXPECT_EQ(game.engine().settings().GetString(std::string(ConstantStorage::trickData), ""),
              storedBefore);
    EXPECT_FLOAT_EQ(trick(TrickType::Arabesque).PracticeProgress(), 0.0f);
    // No gesture may stay expected once the run is left, or a swipe on the home screen could still
    // be taken for the trick's.
    EXPECT_EQ(SwipeController::expectedInput, InputAction::none);
}

}  // namespace
}  // namespace Trickfield
