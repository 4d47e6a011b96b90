/*
 * Checks the home screen as a menu: the rule that opens the perform button, the screens its
 * buttons lead to, the notification mark, the exit panel and the notice about a new trick. Tests
 * change the tricks or the store, show home again so that the screen works out its state anew, and
 * then read its widgets. Several tests loop over cases on one running game, so each round has to
 * put back whatever the round before it changed. Sounds and analytics are counted from the last
 * time they were forgotten.
 */
#include <functional>
#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/AllTricksStatusScreen.h"
#include "game/screens/PracticeTrickPopUp.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/ui/tween/TweenScale.h"

namespace Trickfield::testing {
namespace {

// The home screen after the tutorial has run once.
class HomeScreenTest : public HomeSceneFixture {
protected:
    void SetUp() override {
        // The tutorial flag has to be stored before Start, or home would open with the tutorial
        // still to run.
        store().SetInt(ConstantStorage::homeTutorial, 1);
        Start();
    }
    // Shows the home screen again, as returning to it from another screen does.
    void ShowHomeAgain() {
        screens().Activate<HomeScreen>();
        Frames(1);
    }
    // Trick types count from 1 and the list from 0, so trick(1) is the first entry; a type of 0
    // would index outside the list.
    Trick& trick(int type) { return tricks()[static_cast<std::size_t>(type - 1)]; }
};

TEST_F(HomeScreenTest, PerformRuleComparesSummedProgressOfTheUnlockedTricks) {
    struct Case {
        const char* name;
        float shortOfTrickTwo;  // seconds missing from the second starter's practice
        bool allowed;
    };
    for (const Case& c :
         {Case{"all practised", 0.0f, true}, Case{"one second short", 1.0f, false}}) {
        SCOPED_TRACE(c.name);
        PractiseAllUnlocked();
        // Comes after PractiseAllUnlocked, which would otherwise fill the missing second again.
        trick(2).SetPracticeProgress(trick(2).totalDuration - c.shortOfTrickTwo);
        // In the short case this second would make up exactly for the one missing from trick 2, so
        // a rule that counted locked tricks would wrongly allow the performance.
        trick(4).SetPracticeProgress(1.0f);  // a locked trick counts for nothing
        ShowHomeAgain();

        engine::Button& perform = *ButtonOn(ConstantStorage::performBtn);
        EXPECT_EQ(perform.interactable, c.allowed);
        EXPECT_EQ(LabelOn(ConstantStorage::performBtn)->color,
                  c.allowed ? home_->enabledTextColour : home_->disabledTextColor);
        EXPECT_EQ(perform.gameObject().FindDescendant("GlowEffect")->activeSelf(), c.allowed);
        EXPECT_EQ(home_->practiceButton->enabled(), !c.allowed);

        // Only tricks 1 and 2 are unlocked, so their durations alone make up the goal. One second
        // short puts the bar at goal minus 1.
        const float goal = trick(1).totalDuration + trick(2).totalDuration;
        EXPECT_FLOAT_EQ(home_->perfomanceProgressBar->maxValue(), goal);
        EXPECT_FLOAT_EQ(home_->perfomanceProgressBar->value(), goal - c.shortOfTrickTwo);
    }
    // If the two colours were equal, the colour check in the loop would prove nothing.
    EXPECT_NE(home_->enabledTextColour, home_->disabledTextColor);
}

TEST_F(HomeScreenTest, MenuButtonsOpenTheirScreensAndReportTheTap) {
    // The perform button takes a click only when the unlocked tricks are fully practised.
    PractiseAllUnlocked();
    ShowHomeAgain();
    struct Case {
        std::string_view button;
        std::function<bool()> opened;
        const char* value;
    };
    const std::vector<Case> cases = {
        {ConstantStorage::settingsBtn,
         [&] { return screens().GetPanel<SettingsScreen>()->IsActive(); }, "settings"},
        {ConstantStorage::practiceBtn,
         [&] { return screens().GetPanel<PracticeTricksScreen>()->IsActive(); }, "practice"},
        {ConstantStorage::performBtn,
         [&] { return screens().GetPanel<RoutienScreen>()->IsActive(); }, "perform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button));
        // The click of the round before left another screen open, so home is brought back before
        // the next button is tried.
        ShowHomeAgain();
        ForgetAnalytics();
        ASSERT_TRUE(Click(c.button));
        EXPECT_TRUE(c.opened());
        // Comparing the whole list also catches a tap that is reported twice.
        EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "mainmenu", c.value}}));
        Frames(1);
    }
}

TEST_F(HomeScreenTest, ProgressButtonClearsTheNotificationWithoutReporting) {
    for (bool notified : {true, false}) {
        SCOPED_TRACE(notified ? "notified" : "not notified");
        ShowHomeAgain();
        if (notified) {
            // Set while home is already shown and with no frame run before the check, so the mark
            // has to follow the store at once. The second round sets nothing and relies on the
            // first click having removed the key.
            store().SetInt(ConstantStorage::notificationMark, 1);
        }
        EXPECT_EQ(IsActive("notificationMark"), notified);
        ForgetAnalytics();
        ASSERT_TRUE(Click(ConstantStorage::levelProgress));
        EXPECT_FALSE(store().HasKey(ConstantStorage::notificationMark));
        EXPECT_FALSE(home_->notificationMark->activeSelf());
        EXPECT_TRUE(screens().GetPanel<AllTricksStatusScreen>()->IsActive());
        EXPECT_TRUE(Taps().empty());
        Frames(1);
    }
}

TEST_F(HomeScreenTest, AnUnlockWhileTheMenuIsShownRaisesTheMark) {
    EXPECT_FALSE(IsActive("notificationMark"));
    // Exactly the points needed, with none to spare, must be enough to unlock.
    manager().totalPoints = trick(3).pointsToUnlock;
    ShowHomeAgain();
    EXPECT_TRUE(trick(3).isUnlocked);
    EXPECT_TRUE(IsActive("notificationMark"));
}

TEST_F(HomeScreenTest, BackKeyShowsThenHidesTheExitPanel) {
    // Taken as a baseline: opening the panel plays the transition once, and closing it with the
    // back key adds nothing.
    const auto played = transition_->playCount();
    Back();
    ASSERT_TRUE(IsActive("exitPopUp"));
    EXPECT_EQ(transition_->playCount(), played + 1);
    EXPECT_EQ(LabelOn("titleText")->text(), HomeScreen::exitGameTitle);
    EXPECT_TRUE(scene().Find("exitPopUp")->FindDescendant("popUpText") != nullptr);
    EXPECT_EQ(scene()
                  .Find("exitPopUp")
                  ->FindDescendant("popUpText")
                  ->GetComponent<engine::TextLabel>()
                  ->text(),
              "Are you sure you want to close the game?");
    Back();
    EXPECT_FALSE(IsActive("exitPopUp"));
    EXPECT_EQ(transition_->playCount(), played + 1);
    EXPECT_TRUE(home_->IsActive());
}

TEST_F(HomeScreenTest, ExitPanelButtonsCloseThePanelOrTheGame) {
    Back();
    // Drops what has been heard so far, so the counts below are one sound for the cancel button
    // and a second for the confirm button. Opening the panel again in between adds none.
    ForgetSounds();
    ASSERT_TRUE(Click("ExitCancelButton"));
    EXPECT_FALSE(IsActive("exitPopUp"));
    EXPECT_FALSE(services().application().quitRequested());
    EXPECT_EQ(OneShots().size(), 1u);

    Back();
    ASSERT_TRUE(Click("ExitConfirmButton"));
    EXPECT_TRUE(services().application().quitRequested());
    EXPECT_EQ(OneShots().size(), 2u);
}

TEST_F(HomeScreenTest, AnotherScreenTakesTheBackKeyOnceHomeIsHidden) {
    ASSERT_TRUE(Click(ConstantStorage::settingsBtn));
    Frames(1);
    // With settings open the back key returns to home and must not raise the exit panel as well.
    Back();
    EXPECT_TRUE(home_->IsActive());
    EXPECT_FALSE(IsActive("exitPopUp"));
}

TEST_F(HomeScreenTest, NewTrickNoticeNamesTheFirstUnlockedTrickStillToPractise) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        TrickType announced;  // none: no popup
    };
    const std::vector<Case> cases = {
        {"a fresh unlock",
         [&] {
             // Practise first, then unlock: in the other order trick 3 would be fully practised
             // too and there would be nothing to announce.
             PractiseAllUnlocked();
             trick(3).isUnlocked = true;
         },
         TrickType(3)},
        {"an old trick comes first",
         [&] {
             // Nothing has been practised in this case, so tricks 1, 2 and 3 all qualify and the
             // earliest one wins.
             trick(3).isUnlocked = true;
             trick(1).SetPracticeProgress(0.0f);
         },
         TrickType(1)},
        {"everything practised", [&] { PractiseAllUnlocked(); }, TrickType::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to the starting state, with only tricks 1 and 2 unlocked and no practice,
        // because unlocks and progress carry over between cases.
        for (Trick& t : tricks()) {
            t.isUnlocked = t.trickType == TrickType(1) || t.trickType == TrickType(2);
            t.SetPracticeProgress(0.0f);
        }
        c.arrange();
        ShowHomeAgain();
        home_->CheckNewTrickUnlocked();
        // The cast gives null both when no popup is open and when another kind is on top.
        auto* popup = dynamic_cast<PracticeTrickPopUp*>(popups().CurrentPopup());
        if (c.announced == TrickType::none) {
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsActive());
        EXPECT_EQ(popup->unlockedTrick.trickType, c.announced);
        // A popup left open would still be the current one in the next case, and the last case
        // expects none.
        popups().DeactivateTopPopup();
        Frames(1);
    }
}

}  // namespace
}  // namespace Trickfield::testing
