/*
 * Checks the once-a-day trick on the home screen: when its button is open, what its label counts
 * down, and when the stored expiry is deleted or shortened. Two times are at work, the local
 * clock, which moves only when a test advances it, and game time, which passes with frames. The
 * expiry is compared with the clock, but the home screen acts on it only when it is activated or
 * while its countdown runs, so tests move the clock and then run frames or show home again.
 */
#include <chrono>
#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "engine/core/IsoTime.h"
#include "game/gameplay/GamePlayScreen.h"

namespace Trickfield::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class HomeDailyTrickTest : public HomeSceneFixture {
protected:
    // The home screen after the tutorial, with an expiry stored `ahead` of the start time.
    void StartWithExpiry(std::chrono::system_clock::duration ahead) {
        StartWithExpiryText(engine::FormatIsoLocalTime(StartTime() + ahead));
    }
    // Both values must be in the store before Start, which runs the first frame of the home
    // screen.
    void StartWithExpiryText(const std::string& text) {
        store().SetInt(ConstantStorage::homeTutorial, 1);
        store().SetString(ConstantStorage::dailyJournelDate, text);
        Start();
    }
    // Finishes the practice of the first trick, which is enough to open the daily button, then
    // shows home again so that the button is worked out anew.
    void StartReady() {
        store().SetInt(ConstantStorage::homeTutorial, 1);
        Start();
        tricks()[0].SetPracticeProgress(tricks()[0].totalDuration);
        ShowHomeAgain();
    }
    void ShowHomeAgain() {
        screens().Activate<HomeScreen>();
        Frames(1);
    }
    engine::Button& daily() { return *ButtonOn(ConstantStorage::dailyJournalBtn); }
    std::string dailyText() { return LabelOn(ConstantStorage::dailyJournalBtn)->text(); }
    bool expiryStored() { return store().HasKey(ConstantStorage::dailyJournelDate); }
    // Moves the local clock and the game on together.
    void Pass(std::chrono::system_clock::duration span) {
        // The clock goes first, so that the countdown sees the new time in the frames that follow.
        // A span of 2 seconds moves the clock by 2 seconds and then runs 120 frames.
        clock_->Advance(span);
        Seconds(std::chrono::duration<double>(span).count());
    }
};

TEST_F(HomeDailyTrickTest, HeldBackUntilSomeTrickIsReadyToPerform) {
    store().SetInt(ConstantStorage::homeTutorial, 1);
    Start();
    EXPECT_FALSE(daily().interactable);
    EXPECT_EQ(dailyText(), home_->dailyJournalCaption());
    EXPECT_FALSE(Click(ConstantStorage::dailyJournalBtn));
    EXPECT_FALSE(home_->CanAllowDailyJournal());

    // One finished trick is enough; the first one is still unpractised.
    tricks()[1].SetPracticeProgress(tricks()[1].totalDuration);
    ShowHomeAgain();
    EXPECT_TRUE(home_->CanAllowDailyJournal());
    EXPECT_TRUE(daily().interactable);
}

TEST_F(HomeDailyTrickTest, StartsADailyPerformanceOfOneUnlockedTrick) {
    StartReady();
    ForgetAnalytics();
    ASSERT_TRUE(Click(ConstantStorage::dailyJournalBtn));
    auto* gameplay = screens().GetPanel<GamePlayScreen>();
    ASSERT_TRUE(gameplay->IsActive());
    EXPECT_EQ(manager().gameState(), GameState::DailyJournal);
    ASSERT_EQ(gameplay->currentTricksPerforming.size(), 1u);
    const TrickType drawn = gameplay->currentTricksPerforming.front();
    EXPECT_TRUE(drawn == TrickType(1) || drawn == TrickType(2));  // the unlocked ones
    EXPECT_TRUE(Taps().empty());
}

TEST_F(HomeDailyTrickTest, FutureExpiryHoldsTheButtonAndCountsDownEachSecond) {
    StartWithExpiry(hours(1) + minutes(2) + seconds(3));
    // With a trick ready, only the expiry can be what holds the button back.
    tricks()[0].SetPracticeProgress(tricks()[0].totalDuration);
    ShowHomeAgain();
    EXPECT_FALSE(daily().interactable);
    EXPECT_EQ(dailyText(), "01:02:03");
    Pass(seconds(1));
    EXPECT_EQ(dailyText(), "01:02:02");
    Pass(seconds(2));
    EXPECT_EQ(dailyText(), "01:02:00");
    EXPECT_TRUE(expiryStored());

    // Once the expiry has passed the countdown deletes it and the daily trick is back.
    clock_->Advance(hours(2));
    // The clock has jumped past the remaining 1:02:00 in one go, and the countdown needs some game
    // time to notice.
    Seconds(2.1);
    EXPECT_FALSE(expiryStored());
    EXPECT_TRUE(daily().interactable);
    EXPECT_EQ(dailyText(), home_->dailyJournalCaption());
}

// The hours do not wrap at a day: 24 hours left reads as 24, not 00.
TEST_F(HomeDailyTrickTest, AFullDayLeftReadsInWholeHours) {
    StartWithExpiry(hours(24));
    EXPECT_EQ(dailyText(), "24:00:00");
}

// The limit itself counts as not passed, so an expiry equal to now is kept and one 5 seconds old
// is deleted. Only presence is checked here; an expiry too far ahead is also kept, though its
// value is changed.
TEST_F(HomeDailyTrickTest, StoredExpiryIsKeptOnlyWhileItHasNotPassed) {
    struct Case {
        const char* name;
        std::chrono::system_clock::duration ahead;
        bool kept;
    };
    bool first = true;
    for (const Case& c : {Case{"past", -seconds(5), false}, Case{"now", seconds(0), true},
                          Case{"future", minutes(10), true}, Case{"a day ahead", hours(24), true},
                          Case{"a day and a second ahead", hours(24) + seconds(1), true},
                          Case{"years ahead", hours(24 * 365 * 4), true}}) {
        SCOPED_TRACE(c.name);
        // NewRun reads the clock that Start creates, so it cannot come before the first case.
        // Later cases need it, and an emptied store, because the data folder is shared between
        // runs.
        if (!first) {
            NewRun();
            store().DeleteAll();
        }
        first = false;
        StartWithExpiry(c.ahead);
        Seconds(2.0);
        EXPECT_EQ(expiryStored(), c.kept);
    }
}

TEST_F(HomeDailyTrickTest, AnExpiryReachedExactlyGoesAtTheNextActivation) {
    StartWithExpiry(seconds(0));
    tricks()[0].SetPracticeProgress(tricks()[0].totalDuration);
    ShowHomeAgain();
    // The clock stands still during these frames, so the expiry stays exactly at now and the
    // countdown has no reason to delete it.
    Seconds(3.0);
    EXPECT_TRUE(expiryStored());
    // An expiry that is not in the future holds nothing back.
    EXPECT_TRUE(daily().interactable);
    EXPECT_EQ(dailyText(), home_->dailyJournalCaption());
    // One second makes the expiry lie in the past, and the activation that follows removes it.
    clock_->Advance(seconds(1));
    ShowHomeAgain();
    EXPECT_FALSE(expiryStored());
}

TEST_F(HomeDailyTrickTest, UnreadableExpiryIsDeletedWithALogLine) {
    // Day first with slashes is not the ISO form that the expiry is stored in.
    StartWithExpiryText("24/12/2026 10:00:00");
    EXPECT_FALSE(expiryStored());
    bool logged = false;
    for (const std::string& line : logLines_) {
        logged = logged || line.find("24/12/2026 10:00:00") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(HomeDailyTrickTest, AnExpiryFarAheadIsBroughtBackToADayFromNowWithALogLine) {
    const std::string text = engine::FormatIsoLocalTime(StartTime() + hours(24 * 365 * 4));
    StartWithExpiryText(text);
    ASSERT_TRUE(expiryStored());
    // The stored value itself is rewritten to 24 hours from now, not just the label.
    EXPECT_EQ(store().GetString(ConstantStorage::dailyJournelDate),
              engine::FormatIsoLocalTime(StartTime() + hours(24)));
    bool logged = false;
    for (const std::string& line : logLines_) {
        logged = logged || line.find(text) != std::string::npos;
    }
    EXPECT_TRUE(logged);
    tricks()[0].SetPracticeProgress(tricks()[0].totalDuration);
    ShowHomeAgain();
    EXPECT_FALSE(daily().interactable);
    EXPECT_EQ(dailyText(), "24:00:00");
}

TEST_F(HomeDailyTrickTest, SettingTheClockBackAfterADailyTrickGainsNothing) {
    // Completed just now, then the clock is set back an hour.
    StartWithExpiry(hours(24));
    tricks()[0].SetPracticeProgress(tricks()[0].totalDuration);
    // The expiry now lies 25 hours ahead, more than a day, so it is shortened to 24 hours from the
    // new time.
    clock_->Advance(-hours(1));
    ShowHomeAgain();
    Seconds(2.0);
    EXPECT_TRUE(expiryStored());
    EXPECT_FALSE(daily().interactable);
    EXPECT_FALSE(Click(ConstantStorage::dailyJournalBtn));

    // A day after the clock was set back the daily trick is back.
    clock_->Advance(hours(24) - seconds(5));
    Seconds(1.1);
    EXPECT_FALSE(daily().interactable);
    clock_->Advance(seconds(10));
    Seconds(2.1);
    EXPECT_FALSE(expiryStored());
    EXPECT_TRUE(daily().interactable);
}

TEST_F(HomeDailyTrickTest, HidingHomeStopsTheCountdownWithoutDeletingTheExpiry) {
    StartWithExpiry(seconds(30));
    ASSERT_TRUE(Click(ConstantStorage::settingsBtn));
    // The expiry passes 10 seconds before the end of this span, but with home hidden no countdown
    // runs to delete it; the next activation does.
    Pass(seconds(40));
    EXPECT_TRUE(expiryStored());
    ShowHomeAgain();
    EXPECT_FALSE(expiryStored());
}

}  // namespace
}  // namespace Trickfield::testing
