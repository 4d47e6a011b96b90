/*
 * Plays the practice and routine screens as a player would: rows are tapped, the gameplay is fed
 * the input it asks for, and the points, unlocks and screens that follow are checked.
 * ScreensJourney writes its starting state to the settings store and restarts the game so that it
 * starts from those values. ReadyPlayer builds on that with both starter tricks practised, and
 * RichPlayer with a higher score. PlayUntil drives the gameplay for both practice and routines,
 * reading the shared SwipeController::expectedInput to know when to act.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"
#include "game/screens/PracticeTrickItem.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

// The real main scene, past the first-run tutorial, played by hand.
class ScreensJourney : public ::testing::Test {
protected:
    // The values are stored in a game that is already running, so the restart is what makes it
    // start with them. The frames after it let the home screen come up before a test clicks.
    void SetUp() override {
        game_.services().settings().SetInt(ConstantStorage::homeTutorial, 1);
        Stored(ConstantStorage::totalScore, startPoints_);
        game_.Frames(1);
        game_.Restart();
        game_.Frames(2);
    }

    void Stored(std::string_view key, int value) { game_.services().settings().SetInt(key, value); }

    // Gives the gameplay whatever it asks for until the condition holds.
    bool PlayUntil(const std::function<bool()>& done, double seconds = 240.0) {
        // Measured in unscaled time, so slowed or paused gameplay does not stretch the limit. The
        // condition is tested before the limit: one that already holds returns true without
        // running a frame, and running out of time returns false for the caller to assert on.
        const double end = game_.services().time().unscaledTime() + seconds;
        while (!done()) {
            if (game_.services().time().unscaledTime() >= end) {
                return false;
            }
            // With no input awaited there is nothing to answer, so a plain frame lets the game
            // move on to its next request.
            if (SwipeController::expectedInput != InputAction::none) {
                game_.DoExpected();
            } else {
                game_.Frames(1);
            }
        }
        return true;
    }

    bool Shown(std::string_view screen) { return game_.IsActive(screen); }

    // Practises one trick from the open practice list and ends back on that list. The gameplay
    // screen is waited for first, with a short limit of 5 seconds; otherwise the list the tap came
    // from could satisfy the second wait at once.
    void Practise(std::string_view row) {
        ASSERT_TRUE(game_.Click(row)) << row;
        ASSERT_TRUE(PlayUntil([&] { return Shown("GamePlayScreen"); }, 5.0));
        ASSERT_TRUE(PlayUntil([&] { return Shown("PracticeTricksScreen"); })) << row;
        game_.Frames(2);
    }

    // Finds active objects only, so the practice list has to be open. Tests look the row up again
    // for each check instead of holding on to it across a practice run.
    PracticeTrickItem& Row(std::string_view name) {
        engine::SceneObject* row = game_.FindActive(name);
        EXPECT_NE(row, nullptr) << name;
        return *row->GetComponent<PracticeTrickItem>();
    }

    // Relies on the catalogue being in the order of TrickType, counted from 1: a type with the
    // value 3 is read from index 2. A type with the value 0 has no entry and must not be passed.
    Trick& CatalogueTrick(TrickType type) {
        return game_.gameManager().availableTricks.trick[static_cast<std::size_t>(type) - 1];
    }

    // True if one recorded call of this kind carries the pair id and value. Its other data is
    // ignored, and so is how often it was sent.
    bool Sent(AnalyticsRecorder::Kind kind, const std::string& id, const std::string& value) {
        for (const auto& call : game_.analytics().calls) {
            auto found = call.contextData.find(id);
            if (call.kind == kind && found != call.contextData.end() && found->second == value) {
                return true;
            }
        }
        return false;
    }

    int startPoints_ = 250;
    GameHarness game_;
};

TEST_F(ScreensJourney, PractisingBothStarterTricksOpensThePerformButton) {
    ASSERT_TRUE(game_.Click("PracticeBtn"));
    game_.Frames(2);
    ASSERT_TRUE(Shown("PracticeTricksScreen"));
    // Looked up beneath the practice screen because the home screen has a PerformBtn as well. The
    // button is still hidden at this point, and the same object is checked again after each
    // practice run.
    engine::SceneObject* listPerform =
        game_.FindActive("PracticeTricksScreen")->FindDescendant("PerformBtn");
    ASSERT_NE(listPerform, nullptr);
    EXPECT_FALSE(listPerform->activeSelf());
    EXPECT_FLOAT_EQ(Row("Ombry_No_Hand").practiceProgressBar->value(), 0.0f);
    EXPECT_FALSE(Row("Stand_Up").badge->activeSelf());
    // The lock marks the locked rows only.
    EXPECT_TRUE(Row("Stand_Up").lockIcon->activeSelf());
    EXPECT_FALSE(Row("Ombry_No_Hand").lockIcon->activeSelf());

    Practise("Ombry_No_Hand");
    const Trick& first = CatalogueTrick(TrickType::Ombry_No_Hand);
    EXPECT_TRUE(first.isReadyToPerform);
    // A full bar stands at the trick's own duration, not at 1.
    EXPECT_FLOAT_EQ(Row("Ombry_No_Hand").practiceProgressBar->value(), first.totalDuration);
    EXPECT_TRUE(Row("Ombry_No_Hand").badge->activeSelf());
    EXPECT_FALSE(Row("Side_Hang_and_Wave").badge->activeSelf());

    EXPECT_FALSE(listPerform->activeSelf()) << "one unlocked trick is still short";

    Practise("Side_Hang_and_Wave");
    EXPECT_TRUE(Row("Side_Hang_and_Wave").badge->activeSelf());
    EXPECT_TRUE(listPerform->activeSelf());
    // The list's own perform button appears and leads to the routine builder like the home one.
    ASSERT_TRUE(game_.Click("PerformBtn"));
    game_.Frames(2);
    EXPECT_TRUE(Shown("RoutienScreen"));
    EXPECT_FALSE(Shown("PracticeTricksScreen"));
    EXPECT_TRUE(Sent(AnalyticsRecorder::Kind::Action, "mainmenu", "perform"));
}

class ReadyPlayer : public ScreensJourney {
protected:
    // The base set-up has to come first, as it restarts the game and would leave unsaved progress
    // behind. The practice is then filled in, saved and followed by another restart, so the tests
    // begin with progress that was loaded.
    void SetUp() override {
        ScreensJourney::SetUp();
        for (TrickType type : {TrickType::Ombry_No_Hand, TrickType::Side_Hang_and_Wave}) {
            Trick& trick = CatalogueTrick(type);
            trick.SetPracticeProgress(trick.totalDuration);
        }
        game_.gameManager().SaveData();
        game_.Frames(1);
        game_.Restart();
        game_.Frames(2);
    }

    // Starts on the home screen and ends on the result screen, so a caller must go home before
    // performing again. The five picks fill the routine, after which ReadyButton is expected to be
    // active.
    void PerformAlternating() {
        ASSERT_TRUE(game_.Click("PerformBtn"));
        game_.Frames(2);
        for (const char* trick : {"Ombry_No_Hand", "Side_Hang_and_Wave", "Ombry_No_Hand",
                                  "Side_Hang_and_Wave", "Ombry_No_Hand"}) {
            ASSERT_TRUE(game_.Click(trick)) << trick;
        }
        ASSERT_TRUE(game_.IsActive("ReadyButton"));
        ASSERT_TRUE(game_.Click("ReadyButton"));
        ASSERT_TRUE(PlayUntil([&] { return Shown("ResultScreen"); }));
    }
};

TEST_F(ReadyPlayer, ARoutineEndsOnTheResultScreenWithItsPointsAdded) {
    EXPECT_EQ(game_.TextOf("scoreText"), std::to_string(startPoints_));
    PerformAlternating();
    // Three of the first trick and two of the second.
    const int earned = 3 * CatalogueTrick(TrickType::Ombry_No_Hand).reward +
                       2 * CatalogueTrick(TrickType::Side_Hang_and_Wave).reward;
    EXPECT_TRUE(game_.ShowsText("You earned\n" + std::to_string(earned) + " show points"));
    // The total already includes the earnings while the result screen is showing; the stored score
    // is checked after the return home.
    EXPECT_EQ(game_.gameManager().totalPoints, startPoints_ + earned);
    ASSERT_TRUE(game_.Click("HomeButton"));
    game_.Frames(2);
    EXPECT_TRUE(Shown("HomeScreen"));
    EXPECT_EQ(game_.services().settings().GetInt(ConstantStorage::totalScore),
              startPoints_ + earned);
    // The home menu's show points follow the new total.
    EXPECT_EQ(game_.TextOf("scoreText"), std::to_string(startPoints_ + earned));
}

// One routine is not enough: 250 + 110 = 360 stays under 400, while the second brings 470. The
// unlock and its pop-up are looked for once the player is back home.
TEST_F(ReadyPlayer, EnoughPointsUnlockTheNextTrickAndPracticeNowStartsIt) {
    PerformAlternating();
    ASSERT_TRUE(game_.Click("HomeButton"));
    game_.Frames(2);
    PerformAlternating();  // 250 + 2 x 110 reaches the third trick's 400
    ASSERT_TRUE(game_.Click("HomeButton"));
    game_.Frames(2);
    EXPECT_TRUE(CatalogueTrick(TrickType::Stand_Up).isUnlocked);
    EXPECT_EQ(game_.services().settings().GetInt(ConstantStorage::notificationMark), 1);
    ASSERT_TRUE(game_.IsActive("PracticeTrickPopUp"));
    EXPECT_TRUE(game_.ShowsText("Stand Up"));
    // Leads straight into the gameplay for the new trick, without passing through the practice
    // list.
    ASSERT_TRUE(game_.Click("PracticeNow"));
    game_.Frames(2);
    EXPECT_FALSE(game_.IsActive("PracticeTrickPopUp"));
    EXPECT_TRUE(Shown("GamePlayScreen"));
    EXPECT_EQ(game_.gameManager().gameState(), GameState::PractisingTrick);
}

class RichPlayer : public ScreensJourney {
protected:
    // Set in the constructor because SetUp, which stores the value, runs after it; a change made
    // after the base SetUp would come too late.
    RichPlayer() { startPoints_ = 1600; }
};

TEST_F(RichPlayer, ReturningHomeUnlocksEveryReachedTrickAndTheProgressScreenShowsTheNotice) {
    // Nothing has been tapped or performed yet, so the stored 1600 points alone must have unlocked
    // all four tricks during the start.
    for (TrickType type : {TrickType::Stand_Up, TrickType::Arabesque, TrickType::Standing_Spin,
                           TrickType::Cartwheel_on_Drovan}) {
        EXPECT_TRUE(CatalogueTrick(type).isUnlocked) << ToString(type);
    }
    EXPECT_FALSE(CatalogueTrick(TrickType::On_Back_Flip).isUnlocked);
    ASSERT_TRUE(game_.Click("LevelProgress"));
    game_.Frames(2);
    EXPECT_TRUE(Shown("AllTricksStatusScreen"));
    EXPECT_TRUE(game_.IsActive("notifficationDescription"));
    EXPECT_TRUE(game_.ShowsText("1600"));
    // Unlocked cards lose their lock; the next locked one keeps it.
    const engine::SceneObject* progress = game_.FindActive("AllTricksStatusScreen");
    EXPECT_FALSE(progress->FindDescendant("Cartwheel_on_DrovanCard")
                     ->FindDescendant("lockIcon")
                     ->activeSelf());
    EXPECT_TRUE(
        progress->FindDescendant("On_Back_FlipCard")->FindDescendant("lockIcon")->activeSelf());
}

// The base fixture's 250 points are short of the 650 this trick costs, so the tap opens the notice
// instead of the gameplay. The game is paused while the notice is up, and okayButton must restore
// the practice state as well as the list.
TEST_F(ScreensJourney, ALockedRowExplainsItselfAndOkayReturnsToTheList) {
    ASSERT_TRUE(game_.Click("PracticeBtn"));
    game_.Frames(2);
    ASSERT_TRUE(game_.Click("Arabesque"));
    game_.Frames(1);
    EXPECT_TRUE(game_.ShowsText("Trick Locked"));
    EXPECT_TRUE(
        game_.ShowsText("Earn 650 Show points to unlock this trick. Perform routines with "
                        "the tricks you've learned to earn points."));
    EXPECT_EQ(game_.gameManager().gameState(), GameState::Pause);
    ASSERT_TRUE(game_.Click("okayButton"));
    game_.Frames(2);
    EXPECT_TRUE(Shown("PracticeTricksScreen"));
    EXPECT_EQ(game_.gameManager().gameState(), GameState::PracticeScreen);
    // A tap on a locked row is reported too, even though no practice starts.
    EXPECT_TRUE(Sent(AnalyticsRecorder::Kind::Action, "practice_trick", "practice_arabesque_4"));
}

}  // namespace
}  // namespace Trickfield
