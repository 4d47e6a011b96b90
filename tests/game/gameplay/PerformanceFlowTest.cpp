// Performances of a routine and of the daily trick on the real main scene.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "GameplayWorld.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/IsoTime.h"
#include "engine/core/ManualClock.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/Trick.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/ui/tween/TweenPositionAdvanced.h"

namespace Trickfield {
namespace {

using Clips = std::vector<std::string>;

// Sitting, the stand-up trick (performed by its own swipe up), sitting again ("Swipe down to
// sit"), standing ("Swipe up to stand") and standing: every change of posture.
const std::vector<TrickType> kRoutine = {TrickType::Ombry_No_Hand, TrickType::Stand_Up,
                                         TrickType::Side_Hang_and_Wave, TrickType::Arabesque,
                                         TrickType::Standing_Spin};

// The helpers read a run's outcome from what the player gets: the status text, the failure flag
// and the sounds played. The tests start a run with Perform, answer the asked gestures while
// keeping the rider balanced, then compare points, sounds and screens with values noted
// beforehand.
class PerformanceFlowTest : public GameplayWorld {
protected:
    // Sums the rewards held by the tricks themselves, so expected totals follow the trick data. An
    // empty list gives 0.
    int RewardOf(const std::vector<TrickType>& tricks) {
        int sum = 0;
        for (TrickType type : tricks) {
            sum += trick(type).reward;
        }
        return sum;
    }

    std::string Status() { return screen().trickStatusText->text(); }

    // The flag is not only set by a failure: it is also set while no run is going on, before
    // mounting and after the end. False here therefore means "not running", whatever the reason.
    bool Running() { return !screen().isFailToPerform; }

    // Mounts and waits through "Get ready", until the first input of the current trick is asked.
    void Mount() {
        Give(InputAction::swipeUp);
        // Running() is part of the condition because a gesture is also expected before the run
        // begins, at "Swipe up to start". On a timeout the assertion leaves only Mount; the
        // calling test goes on with the failure recorded.
        ASSERT_TRUE(BalanceUntil([&] { return Running() && ExpectsInput(); }, 15.0));
    }

    static bool Contains(const Clips& clips, std::string_view clip) {
        return Count(clips, clip) > 0;
    }
    // Counts the three praise clips together, so a test does not depend on which of them is played
    // for a trick.
    static int TrickCompleteSounds(const Clips& clips) {
        return Count(clips, "Ombry_Nice_one") + Count(clips, "Ombry_Well_done") +
               Count(clips, "Ombry_Good_job");
    }
};

TEST_F(PerformanceFlowTest, FiveTrickRoutineCompletedWithoutAFailure) {
    const int totalBefore = game.gameManager().totalPoints;
    const std::size_t soundsBefore = SoundCount();
    Perform(kRoutine);
    EXPECT_EQ(Status(), "Trick 0/5");
    EXPECT_EQ(game.gameManager().gameState(), GameState::PerformingTrick);
    EXPECT_TRUE(game.ShowsText("Swipe up to start"));

    std::vector<std::string> statuses;
    std::vector<std::string> asked;
    // The limit keeps a stuck run from looping for ever: the loop then ends without the result
    // screen and the assertion after it fails.
    const double end = Now() + 150.0;
    bool hintWithSit = false;
    bool hintWithStand = false;
    while (!game.IsActive("ResultScreen") && Now() < end) {
        // Only changes are recorded, so the list holds the order of the statuses and not one entry
        // per frame. A status that was skipped or came back would show in the final comparison.
        if (statuses.empty() || statuses.back() != Status()) {
            statuses.push_back(Status());
        }
        for (const char* text :
             {"Swipe down to sit", "Swipe up to stand", "Get ready for the first trick",
              "Get ready for the next trick", "Get ready for the last trick"}) {
            // A notice stays up for many frames, so repeats in a row are merged. "Get ready for
            // the next trick" can still be listed twice when another notice comes between, as
            // "Swipe down to sit" does here.
            if (game.ShowsText(text) && (asked.empty() || asked.back() != text)) {
                asked.push_back(text);
            }
        }
        // Latched inside the loop because the notice and the gesture hint are both gone by the
        // end. They must be seen in the same pass; one after the other does not count.
        hintWithSit =
            hintWithSit || (game.ShowsText("Swipe down to sit") && game.IsActive("mainParent"));
        hintWithStand =
            hintWithStand || (game.ShowsText("Swipe up to stand") && game.IsActive("mainParent"));
        // The gesture is answered as soon as it is asked, since six seconds without it fail the
        // trick. In between, the tilt has to be kept balanced.
        if (ExpectsInput()) {
            GiveExpected();
        } else {
            BalancedFrame();
        }
        // Checked on each pass so that a failure stops the test at once and names the trick,
        // instead of surfacing as a missing result screen much later.
        ASSERT_FALSE(game.ShowsText("Nice try! Replay and try again."))
            << "the routine failed at " << Status();
    }
    ASSERT_TRUE(game.IsActive("ResultScreen"));
    EXPECT_TRUE(hintWithSit);
    EXPECT_FALSE(hintWithStand);  // standing up between tricks comes without a hint
    EXPECT_EQ(statuses, (std::vector<std::string>{"Trick 0/5", "Trick 1/5", "Trick 2/5",
                                                  "Trick 3/5", "Trick 4/5", "Trick 5/5"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"Get ready for the first trick",
                                               "Get ready for the next trick", "Swipe down to sit",
                                               "Get ready for the next trick", "Swipe up to stand",
                                               "Get ready for the last trick"}));

    const int sum = RewardOf(kRoutine);
    // Pins the sum to 180 in plain numbers. The checks below compare with a sum taken from the
    // trick data and would not notice a changed reward.
    EXPECT_EQ(sum, 20 + 35 + 25 + 45 + 55);
    EXPECT_EQ(screen().pointsEarnedInThisLevel, sum);
    EXPECT_EQ(game.gameManager().totalPoints, totalBefore + sum);  // through the result screen
    EXPECT_NE(game.TextOf("resultsText").value_or("").find(std::to_string(sum)), std::string::npos);

    const Clips clips = SoundsSince(soundsBefore);
    // Five tricks give four praise clips: the last one ends the performance and plays
    // Performance_Trick_Over in place of praise.
    EXPECT_EQ(TrickCompleteSounds(clips), 4);
    EXPECT_EQ(Count(clips, "Performance_Trick_Over"), 1);
    EXPECT_FALSE(Contains(clips, "Trick_fail"));
    EXPECT_EQ(trick(TrickType::Ombry_No_Hand).PracticeProgress(), 0.0f);  // practice untouched
}

TEST_F(PerformanceFlowTest, FailureAtTheThirdTrickResumesThereWithThePointsKept) {
    const std::vector<TrickType> routine = {TrickType::Ombry_No_Hand, TrickType::Side_Hang_and_Wave,
                                            TrickType::Stand_Up, TrickType::Arabesque,
                                            TrickType::Standing_Spin};
    Perform(routine);
    // trickCount starts at 0, so 2 is the third trick. Waiting for its input as well makes sure
    // the wrong swipe meets a trick that is really asking for one.
    ASSERT_TRUE(PlayUntil([&] { return screen().trickCount == 2 && ExpectsInput(); }, 60.0));
    EXPECT_EQ(SwipeController::expectedInput, InputAction::swipeUp);  // Stand Up's own swipe
    // The first two tricks are done: 20 + 25 = 45.
    EXPECT_EQ(game.TextOf("pointsText"), "45");

    // A swipe the other way fails at once.
    const std::size_t soundsBefore = SoundCount();
    const auto frameBefore = game.engine().time().frameCount();
    game.Swipe(InputAction::swipeDown);
    ASSERT_TRUE(screen().isFailToPerform);
    EXPECT_LE(game.engine().time().frameCount() - frameBefore, 12);  // within the swipe itself
    // Stand Up begins in the saddle, so failing at its first swipe counts as sitting. That posture
    // chooses the RestartFromSitting trigger expected below.
    EXPECT_EQ(screen().ombryStateWhenFailing, OmbryState::sitting);
    EXPECT_TRUE(
        game.ShowsText("Nice try! Replay and try again.") ||
        game.RunUntil([&] { return game.ShowsText("Nice try! Replay and try again."); }, 1.0));
    EXPECT_TRUE(Contains(SoundsSince(soundsBefore), "Trick_fail"));

    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 5.0));
    EXPECT_EQ(game.gameManager().gameState(), GameState::PerformingTrick);
    // Two tricks stay completed through the failure; the status does not go back to 0/5.
    EXPECT_EQ(Status(), "Trick 2/5");
    EXPECT_EQ(screen().pointsText->text(), "45");
    Give(InputAction::swipeUp);
    EXPECT_EQ(rider().firedTriggers().back().name, "RestartFromSitting");
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Get ready for the next trick"); }, 2.0));
    ASSERT_TRUE(game.RunUntil([&] { return game.IsActive("hudGroup1"); }, 2.0));
    EXPECT_EQ(game.TextOf("pointsText"), "45");
    EXPECT_EQ(game.TextOf("trickNameText"), trick(TrickType::Stand_Up).name);

    // Noted after the failure on purpose. The 45 points on display are not in the total yet, so
    // finishing must raise it by the whole 180 and not by the remaining 135.
    const int totalBefore = game.gameManager().totalPoints;
    ASSERT_TRUE(PlayUntil([&] { return game.IsActive("ResultScreen"); }, 120.0));
    EXPECT_EQ(screen().pointsEarnedInThisLevel, RewardOf(routine));
    EXPECT_EQ(game.gameManager().totalPoints, totalBefore + RewardOf(routine));
}

TEST_F(PerformanceFlowTest, SixSecondsWithoutInputFailAndThePausedTimeDoesNotCount) {
    Perform({TrickType::Ombry_No_Hand});
    Mount();
    EXPECT_TRUE(game.IsActive("swipeIndicatorAnimator"));
    // One sixth of normal speed goes with the six seconds allowed for the input.
    EXPECT_FLOAT_EQ(screen().swipeIndicatorAnimator->speed, 1.0f / 6.0f);

    // Uses up half of the six seconds. The ten seconds in the popup would overrun the limit if
    // they counted; as they do not, the failure is due 6 - 3 = 3 seconds after resuming.
    BalanceFor(3.0);
    game.Back();
    ASSERT_TRUE(game.ShowsText("Exit Perfomance?"));
    game.Seconds(10.0);
    EXPECT_FALSE(screen().isFailToPerform);
    ASSERT_TRUE(game.Click("noButton"));
    const double resumed = Now();
    ASSERT_TRUE(BalanceUntil([&] { return screen().isFailToPerform; }, 10.0));
    EXPECT_NEAR(Now() - resumed, 3.0, 0.1);
    // She sat still, not balancing: the restart is from the saddle.
    EXPECT_EQ(screen().ombryStateWhenFailing, OmbryState::sitting);
    EXPECT_FALSE(game.IsActive("swipeIndicatorAnimator"));
}

TEST_F(PerformanceFlowTest, FallWhileAskedToSitKeepsTheFailureNoticeUp) {
    // Standing after Stand Up, the rider is asked to sit for the next trick and falls instead.
    Perform({TrickType::Stand_Up, TrickType::Ombry_No_Hand});
    // The second trick is pending, but the input asked for is the change of posture before it, not
    // the trick's own first step.
    ASSERT_TRUE(PlayUntil([&] { return screen().trickCount == 1 && ExpectsInput(); }, 60.0));
    ASSERT_TRUE(game.ShowsText("Swipe down to sit"));
    // The meter is live while she is asked to sit, which is what lets the tilt below bring her
    // down.
    ASSERT_TRUE(screen().isBalancingMode());
    game.Tilt(0.5f);
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 3.0));
    game.Tilt(0.0f);

    TweenPositionAdvanced& bar = *screen().notificationBar;
    // Leaves time for anything still under way from the sit request to replace the notice or slide
    // the bar out. The bar must then still be heading forward and rest at its end position.
    game.Seconds(1.0);
    EXPECT_EQ(screen().nofificationText->text(), "Nice try! Replay and try again.");
    EXPECT_EQ(bar.direction(), UITweener::Direction::Forward);
    EXPECT_NEAR(glm::distance(bar.value(), bar.To()), 0.0f, 1e-3f);
    EXPECT_FALSE(game.IsActive("mainParent"));
    EXPECT_EQ(SwipeController::expectedInput, InputAction::none);
}

TEST_F(PerformanceFlowTest, InputTimeRingSweepsAtEveryInputNotJustTheFirst) {
    Perform({TrickType::Ombry_No_Hand});
    Mount();
    const engine::Image& ring = *game.FindAny("timerImage")->GetComponent<engine::Image>();
    // Needs both a visible ring and a fill that moved within five frames, so a ring shown but
    // standing still does not pass.
    auto sweeps = [&] {
        const float before = ring.fillAmount();
        game.Frames(5);
        return game.IsActive("timerImage") && ring.fillAmount() != before;
    };
    EXPECT_TRUE(sweeps());
    GiveExpected();  // the first step; the indicator hides while its animation plays
    // Waiting for the ring to hide first separates the two inputs. Without it, the next wait could
    // be met by the step just answered and the second check would look at the first sweep again.
    ASSERT_TRUE(BalanceUntil([&] { return !game.IsActive("timerImage"); }, 2.0));
    ASSERT_TRUE(BalanceUntil([&] { return ExpectsInput(); }, 5.0));
    EXPECT_TRUE(sweeps());
}

TEST_F(PerformanceFlowTest, DailyTrickStoresTheExpiryAndShowsItsPopup) {
    using namespace std::chrono;
    // A whole number of seconds, so writing the time as text and parsing it back can give exactly
    // the same instant.
    const auto now = system_clock::from_time_t(1'800'000'000);
    // Must be in place before the trick is completed, as the expiry is counted from this clock. It
    // does not move with the frames, so the expiry can be compared exactly although the run takes
    // a while.
    game.engine().SetClock(std::make_unique<engine::ManualClock>(now));
    const int totalBefore = game.gameManager().totalPoints;
    const std::size_t soundsBefore = SoundCount();

    Perform({TrickType::Side_Hang_and_Wave}, GameState::DailyJournal);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Get ready for the trick"); }, 6.0));
    bool indicatorShown = false;
    ASSERT_TRUE(PlayUntil(
        [&] {
            // The predicate also samples the indicator each time it is evaluated, so one that
            // appeared briefly during the run is still caught.
            indicatorShown = indicatorShown || game.IsActive("swipeIndicatorAnimator");
            return game.ShowsText("Daily trick completed");
        },
        60.0));
    EXPECT_FALSE(indicatorShown);
    const int reward = trick(TrickType::Side_Hang_and_Wave).reward;
    EXPECT_TRUE(game.ShowsText("You earned " + std::to_string(reward) +
                               " show points. You have completed your daily trick for today. Come "
                               "back tomorrow for another trick"));
    EXPECT_EQ(game.gameManager().totalPoints, totalBefore + reward);

    const std::string stored =
        game.engine().settings().GetString(std::string(ConstantStorage::dailyJournelDate), "");
    EXPECT_EQ(stored, engine::FormatIsoLocalTime(now + hours(24)));
    // Reading the text back proves that it names the same instant, not just that it matches the
    // formatter's own output.
    const auto parsed = engine::ParseIsoTime(stored);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, now + hours(24));

    const Clips clips = SoundsSince(soundsBefore);
    // The daily trick is the only one and so also the last: the closing clip plays once and no
    // praise is heard.
    EXPECT_EQ(Count(clips, "Performance_Trick_Over"), 1);
    EXPECT_EQ(TrickCompleteSounds(clips), 0);

    ASSERT_TRUE(game.Click("okayButton"));
    game.Frames(2);
    EXPECT_TRUE(game.IsActive("HomeScreen"));
    EXPECT_FALSE(game.IsActive("GamePlayScreen"));
    EXPECT_EQ(game.gameManager().totalPoints, totalBefore + reward);  // added once
}

}  // namespace
}  // namespace Trickfield
