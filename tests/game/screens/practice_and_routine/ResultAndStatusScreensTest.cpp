/*
 * Follows points from the result screen to the unlocks they bring. The result screen adds earned
 * points to the manager's total, and the home screen's activation or a direct SetProgressBar()
 * call compares that total with the catalogue's thresholds. The outcome is read from the trick
 * flags, the stored notification mark, and the status screen's bar, cards, notice and scroller.
 * Tests set the total first, because the evaluation works on whatever total it finds. The range
 * conversion is tested separately, without a scene.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScroller.h"

namespace Trickfield::testing {
namespace {

class ResultScreenTest : public MenuSceneFixture {};

TEST_F(ResultScreenTest, AddsTheEarnedPointsAndSaysHowMany) {
    manager_->totalPoints = 250;
    ForgetSounds();
    // Activation comes first and hands back the screen, and SetResultText() then both adds the
    // points and writes the text.
    screens().Activate<ResultScreen>()->SetResultText(25);
    EXPECT_EQ(manager_->totalPoints, 275);
    EXPECT_EQ(result_->resultsText->text(), "You earned\n25 show points");
    EXPECT_TRUE(result_->vfx->activeInHierarchy());
    EXPECT_EQ(manager_->gameState(), GameState::ResultScreen);
    EXPECT_FALSE(manager_->mainCanvas->enabled());
    EXPECT_EQ(OneShots(), std::vector<std::string>{ClipOf(AudioTypes::Victory_screen)});
    EXPECT_EQ(PageViews().back(), (Sent{"page_viewed", "congratulation", ""}));
}

TEST_F(ResultScreenTest, AHugeTotalStopsAtTheLargestNumberInsteadOfTurningNegative) {
    // A total read back from a tampered store can sit right at the top of the range.
    constexpr int kMax = std::numeric_limits<int>::max();
    // Adding 25 would pass the limit by 15, and signed overflow is undefined in C++, so the sum
    // has to be capped before it is formed.
    manager_->totalPoints = kMax - 10;
    screens().Activate<ResultScreen>()->SetResultText(25);
    EXPECT_EQ(manager_->totalPoints, kMax);
    // The text names the full amount earned, although only 10 points still fitted into the total.
    EXPECT_EQ(result_->resultsText->text(), "You earned\n25 show points");
}

TEST_F(ResultScreenTest, HomeLeadsBackAndAnnouncesAnUnpractisedUnlockedTrick) {
    // With both tricks that start unlocked practised, a newly unlocked one is the only trick left
    // to announce.
    Practise(TrickType::Ombry_No_Hand);
    Practise(TrickType::Side_Hang_and_Wave);
    manager_->totalPoints = 380;
    screens().Activate<ResultScreen>()->SetResultText(25);
    Frames(1);
    ForgetAnalytics();
    ASSERT_TRUE(Click("HomeButton"));
    EXPECT_FALSE(result_->gameObject().activeSelf());
    // Reads the effect's own flag, which would still be true if the effect had merely been hidden
    // along with a parent.
    EXPECT_FALSE(result_->vfx->activeSelf());
    EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "congratulation", "home"}}));
    // 405 points reach the third trick's 400 while home is shown; the popup names it.
    EXPECT_TRUE(trick(TrickType::Stand_Up).isUnlocked);
    EXPECT_TRUE(newTrick_->gameObject().activeSelf());
    EXPECT_EQ(newTrick_->unlockedTrick.trickType, TrickType::Stand_Up);
    EXPECT_EQ(newTrick_->contentText->text(), "Stand Up");
}

TEST_F(ResultScreenTest, HomeWithEveryUnlockedTrickPractisedOpensNoPopup) {
    Practise(TrickType::Ombry_No_Hand);
    Practise(TrickType::Side_Hang_and_Wave);
    // The total becomes 10, well below the next threshold of 400, so going home unlocks nothing
    // and there is no unpractised trick to announce.
    manager_->totalPoints = 0;
    screens().Activate<ResultScreen>()->SetResultText(10);
    ASSERT_TRUE(Click("HomeButton"));
    EXPECT_TRUE(home_->gameObject().activeSelf());
    EXPECT_FALSE(newTrick_->gameObject().activeSelf());
}

TEST(ConvertRangeTest, MapsLinearlyBetweenTheTwoRanges) {
    struct Case {
        // Maximum comes before minimum in both ranges, matching the parameter order of
        // ConvertRange().
        float oldMax, oldMin, newMax, newMin, value, expected;
    };
    // The value keeps its relative place: 200 is halfway through 0 to 400 and gives 10 + 0.5 * 10
    // = 15. 1600 lies 100 of 600 above 1500 and gives 50 + 10 / 6. The last case has a descending
    // target range, where the middle is still 50.
    for (const Case& c : std::vector<Case>{{400, 0, 20, 10, 200, 15},
                                           {400, 0, 20, 10, 0, 10},
                                           {650, 400, 30, 20, 650, 30},
                                           {2100, 1500, 60, 50, 1600, 50.0f + 10.0f / 6.0f},
                                           {10, 0, 0, 100, 5, 50}}) {
        EXPECT_FLOAT_EQ(
            AllTricksStatusScreen::ConvertRange(c.oldMax, c.oldMin, c.newMax, c.newMin, c.value),
            c.expected);
    }
}

// Calls the evaluation on the status screen object without activating it, so unlocks and bar can
// be checked apart from the cards and the scrolling.
class UnlockEvaluationTest : public MenuSceneFixture {
protected:
    // Collects the types in catalogue order, so comparing the whole list also catches a trick
    // unlocked past a locked one.
    std::vector<TrickType> Unlocked() {
        std::vector<TrickType> unlocked;
        for (const Trick& t : tricks()) {
            if (t.isUnlocked) {
                unlocked.push_back(t.trickType);
            }
        }
        return unlocked;
    }
    // A missing key reads as 0 and counts as not raised.
    bool NotificationRaised() {
        return services().settings().GetInt(ConstantStorage::notificationMark, 0) == 1;
    }
};

TEST_F(UnlockEvaluationTest, PointsBelowTheNextThresholdOnlyMoveTheBar) {
    // Halfway from the second trick's 0 to the third's 400: halfway from slider 10 to 20.
    manager_->totalPoints = 200;
    status_->SetProgressBar();
    EXPECT_EQ(Unlocked(),
              (std::vector<TrickType>{TrickType::Ombry_No_Hand, TrickType::Side_Hang_and_Wave}));
    EXPECT_FLOAT_EQ(status_->progressBar->value(), 15.0f);
    EXPECT_FALSE(status_->notifficationDescription->activeSelf());
    // Checks for the key and not its value, so even writing a 0 would fail: without an unlock
    // nothing is stored.
    EXPECT_FALSE(services().settings().HasKey(ConstantStorage::notificationMark));
}

TEST_F(UnlockEvaluationTest, ReachingTheThresholdExactlyUnlocksOneTrick) {
    manager_->totalPoints = 400;
    // Set beforehand so that the check below proves the unlock itself clears it.
    status_->isUnlockSet = true;
    status_->SetProgressBar();
    // The comparison includes equality: 400 points are enough for a threshold of 400.
    EXPECT_EQ(Unlocked().back(), TrickType::Stand_Up);
    EXPECT_EQ(Unlocked().size(), 3u);
    EXPECT_TRUE(NotificationRaised());
    EXPECT_TRUE(status_->notifficationDescription->activeSelf());
    EXPECT_FALSE(status_->isUnlockSet);
    // On the threshold itself the bar stands at the start of the next stretch, which is 20 for the
    // third trick.
    EXPECT_FLOAT_EQ(status_->progressBar->value(), 20.0f);
    // Unlocks live in memory until the next save; the evaluation itself stores only the mark.
    EXPECT_FALSE(services().settings().HasKey(ConstantStorage::trickData));
}

TEST_F(UnlockEvaluationTest, PointsFarAboveSeveralThresholdsUnlockThemAllInOrder) {
    // One evaluation has to keep going until it meets a threshold above the total. 1600 passes
    // 1500 but not 2100, which leaves six tricks unlocked.
    manager_->totalPoints = 1600;
    status_->SetProgressBar();
    EXPECT_EQ(Unlocked(),
              (std::vector<TrickType>{TrickType::Ombry_No_Hand, TrickType::Side_Hang_and_Wave,
                                      TrickType::Stand_Up, TrickType::Arabesque,
                                      TrickType::Standing_Spin, TrickType::Cartwheel_on_Drovan}));
    // Between Cartwheel (1500, slider 50) and On Back Flip (2100, slider 60).
    EXPECT_FLOAT_EQ(status_->progressBar->value(), 50.0f + 10.0f * 100.0f / 600.0f);
    EXPECT_TRUE(NotificationRaised());
    // The same points evaluated again arrive at the same unlocks.
    status_->SetProgressBar();
    EXPECT_EQ(Unlocked().size(), 6u);
}

TEST_F(UnlockEvaluationTest, WithEveryTrickUnlockedTheNoticeSaysSoAndTheBarIsFull) {
    manager_->totalPoints = 100000;
    status_->SetProgressBar();
    EXPECT_EQ(Unlocked().size(), tricks().size());
    auto* notice =
        status_->notifficationDescription->GetComponentInChildren<engine::TextLabel>(true);
    EXPECT_EQ(notice->text(), "All tricks are unlocked");
    EXPECT_TRUE(status_->notifficationDescription->activeSelf());
    // No further threshold is left to measure towards, so the bar goes to its maximum instead of a
    // converted value.
    EXPECT_FLOAT_EQ(status_->progressBar->value(), status_->progressBar->maxValue());
    EXPECT_EQ(status_->earnedPointsBase->offsetMin(), glm::vec2(-100.0f, 0.0f));
    EXPECT_EQ(status_->earnedPointsBase->offsetMax(), glm::vec2(-100.0f, 0.0f));
}

TEST_F(UnlockEvaluationTest, ACatalogueWithTypesOutOfOrderStopsWithAnErrorInsteadOfSpinning) {
    // The last unlocked trick claims type 1, so "the trick after it" is an unlocked one again.
    for (Trick& t : tricks()) {
        t.trickType = TrickType::Ombry_No_Hand;
    }
    // A threshold of 0 is met by any total that is not negative, so the points cannot end the
    // search here. The evaluation has to notice that it is making no headway. Without that check
    // this test would hang rather than fail.
    tricks()[1].pointsToUnlock = 0;
    manager_->totalPoints = 5000;
    status_->SetProgressBar();
    bool reported = false;
    // One matching line is enough, since other messages may be in the log as well.
    for (const std::string& line : logLines_) {
        reported = reported || line.find("out of order") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

class AllTricksStatusScreenTest : public UnlockEvaluationTest {
protected:
    // Cards are children in catalogue order, so a card and its trick share an index.
    engine::Transform& Card(std::size_t i) { return *status_->contentParent->GetChild(i); }
};

TEST_F(AllTricksStatusScreenTest, CardsShowTheirThresholdsAndTheUnlockedOnesTheirLook) {
    manager_->totalPoints = 700;  // unlocks Stand Up and Arabesque on opening
    // Remembered because this screen leaves the game state as it finds it, unlike the practice and
    // result screens, which set their own.
    const GameState before = manager_->gameState();
    ForgetAnalytics();
    screens().Activate<AllTricksStatusScreen>();
    EXPECT_FALSE(home_->gameObject().activeSelf());
    EXPECT_TRUE(analytics_->calls.empty()) << "the progress screen reports nothing";
    EXPECT_EQ(manager_->gameState(), before);
    EXPECT_EQ(status_->earnedPointsText->text(), "700");
    for (std::size_t i = 0; i < tricks().size(); ++i) {
        const auto* value = Card(i)
                                .Find("ValueTitle")
                                ->gameObject()
                                .GetComponentInChildren<engine::TextLabel>(true);
        EXPECT_EQ(value->text(), std::to_string(tricks()[i].pointsToUnlock));
        // 700 points unlock Stand Up and Arabesque on top of the two tricks open from the start,
        // which makes indices 0 to 3.
        const bool unlocked = i < 4;
        const auto* image = Card(i).gameObject().GetComponent<engine::Image>();
        // Comparing the match with the flag tests both directions: unlocked cards must have the
        // look and locked ones must not.
        EXPECT_EQ(image->sprite == status_->unLocked, unlocked) << i;
        const auto* name = Card(i).Find("NameText")->gameObject().GetComponent<engine::TextLabel>();
        EXPECT_EQ(name->color == status_->enabledColor, unlocked) << i;
        const auto* thumbnail =
            Card(i).Find("Thumbnail")->gameObject().GetComponent<engine::Image>();
        EXPECT_EQ(thumbnail->sprite == manager_->allTrickThumbnails[i], unlocked) << i;
    }
    EXPECT_TRUE(status_->notifficationDescription->activeInHierarchy());
}

TEST_F(AllTricksStatusScreenTest, OpeningTwiceWithoutNewUnlocksScrollsToTheLastUnlockedCardOnce) {
    int moves = 0;
    // Counts arrivals, not requests, so each check of the count comes after enough frames for the
    // slide to finish.
    status_->scrollView->onItemReached.AddListener([&moves](int) { ++moves; });
    manager_->totalPoints = 700;
    screens().Activate<AllTricksStatusScreen>();
    // The scroller names its target as soon as the move is requested, before the content has
    // arrived there.
    EXPECT_EQ(status_->scrollView->currentItem(), 3);
    Frames(60);
    EXPECT_EQ(moves, 1);
    EXPECT_FLOAT_EQ(status_->scrollView->content->anchoredPosition.x,
                    status_->scrollView->OffsetOf(3));

    ASSERT_TRUE(Click("BackButton"));
    EXPECT_FALSE(status_->notifficationDescription->activeSelf()) << "leaving hides the notice";
    // 20 more points reach no new threshold, so the cards and the scroll position stay while the
    // displayed total changes.
    manager_->totalPoints = 720;
    screens().Activate<AllTricksStatusScreen>();
    Frames(60);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(status_->earnedPointsText->text(), "720") << "the total is refreshed every time";

    // A new unlock restyles and scrolls again.
    Back();
    // Reaches the fifth trick, so the scroller moves on to index 4.
    manager_->totalPoints = 1000;
    screens().Activate<AllTricksStatusScreen>();
    Frames(60);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(status_->scrollView->currentItem(), 4);
}

TEST_F(AllTricksStatusScreenTest, AnUnlockDuringTheHomeScreensActivationWaitsOnTheHiddenNotice) {
    manager_->totalPoints = 400;
    // Activating home runs the evaluation while the status screen is inactive.
    screens().Activate<HomeScreen>();
    EXPECT_TRUE(trick(TrickType::Stand_Up).isUnlocked);
    EXPECT_TRUE(NotificationRaised());
    EXPECT_FALSE(status_->gameObject().activeSelf());
    // The notice's own flag is already on, but it cannot be seen under the inactive screen.
    // Opening the screen is what makes it active in the hierarchy.
    EXPECT_TRUE(status_->notifficationDescription->activeSelf());
    screens().Activate<AllTricksStatusScreen>();
    EXPECT_TRUE(status_->notifficationDescription->activeInHierarchy());
}

}  // namespace
}  // namespace Trickfield::testing
