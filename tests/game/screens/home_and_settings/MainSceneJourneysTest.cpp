/*
 * Plays whole journeys through the main scene: objects are found and clicked by name on a
 * GameHarness, and the outcome is read from the screen, the audio, the analytics record or the
 * settings store. Time moves when a test asks for it with Frames or Seconds, so a click is
 * generally given a frame to take effect. Restart stands for closing and reopening the game; what
 * is still there afterwards must have been kept in between. A first start opens on the tutorial,
 * so journeys into other screens call SkipTutorial first.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/IsoTime.h"
#include "engine/core/ManualClock.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "harness/GameHarness.h"

namespace Trickfield::testing {
namespace {

// Journeys through the real main scene (and the start-up scene in front of it).
class MainSceneJourneysTest : public ::testing::Test {
protected:
    engine::SceneObject& Object(std::string_view name) {
        engine::SceneObject* found = game_->FindAny(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Searching the children too lets one name serve for several parts: the daily trick test gets
    // both the Button and its caption's TextLabel from dailyJournalBtn.
    template <typename T>
    T& On(std::string_view name) {
        T* found = Object(name).GetComponentInChildren<T>(true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Needs a frame to have run first, so that the tutorial is up. A failed ASSERT leaves this
    // helper but not the test that called it.
    void SkipTutorial() {
        ASSERT_TRUE(game_->Click("SkipButton"));
        game_->Frames(1);
    }

    // Held by pointer so that a test can replace the harness with one built from other options, as
    // the start-up test does.
    std::unique_ptr<GameHarness> game_ = std::make_unique<GameHarness>();
};

TEST_F(MainSceneJourneysTest, FirstStartRunsTheTutorialToTheEndAndASecondStartDoesNot) {
    game_->Frames(1);
    ASSERT_TRUE(game_->IsActive("tutorialPanel"));
    // The back key must do nothing behind the tutorial; the same key opens the exit pop-up once
    // the tutorial is closed.
    game_->Back();
    EXPECT_FALSE(game_->IsActive("exitPopUp"));
    // Stops one short, because the last page is closed by gotItButton instead of nextButton: three
    // pages would mean two turns. Adding to page, not subtracting from size(), keeps an empty list
    // from wrapping round.
    for (std::size_t page = 0; page + 1 < ConstantStorage::fullTutorial.size(); ++page) {
        EXPECT_TRUE(game_->ShowsText(ConstantStorage::fullTutorial[page]));
        ASSERT_TRUE(game_->Click("nextButton"));
        game_->Frames(1);
    }
    ASSERT_TRUE(game_->Click("gotItButton"));
    game_->Frames(1);
    EXPECT_FALSE(game_->IsActive("tutorialPanel"));
    EXPECT_TRUE(game_->IsActive(ConstantStorage::performBtn));
    game_->Back();
    EXPECT_TRUE(game_->IsActive("exitPopUp"));
    game_->Back();
    EXPECT_FALSE(game_->IsActive("exitPopUp"));

    game_->Restart();
    game_->Frames(1);
    EXPECT_FALSE(game_->IsActive("tutorialPanel"));
    EXPECT_TRUE(game_->IsActive("HomeScreen"));
}

TEST_F(MainSceneJourneysTest, VolumesChosenInSettingsAreBackAfterARestart) {
    game_->Frames(1);
    SkipTutorial();
    ASSERT_TRUE(game_->Click(ConstantStorage::settingsBtn));
    game_->Frames(1);
    EXPECT_FLOAT_EQ(On<engine::Slider>("musicVolumeSlider").value(), 0.5f);
    EXPECT_FLOAT_EQ(On<engine::Slider>("soundVolumeSlider").value(), 1.0f);
    // Both values differ from the 0.5 and 1.0 of a first start, so the defaults coming back cannot
    // pass for the saved choice.
    On<engine::Slider>("musicVolumeSlider").SetValue(0.25f);
    On<engine::Slider>("soundVolumeSlider").SetValue(0.6f);
    ASSERT_TRUE(game_->Click(ConstantStorage::closeButton));
    game_->Frames(1);

    game_->Restart();
    game_->Frames(2);
    // Fetched after the restart and read before the settings screen is opened, so the saved
    // volumes have to reach the audio without that screen's help.
    AudioManager& audio = *game_->gameManager().audioManager;
    EXPECT_FLOAT_EQ(audio.bgMusic->volume, 0.25f);
    EXPECT_FLOAT_EQ(audio.oneShotAudios->volume, 0.6f);
    ASSERT_TRUE(game_->Click(ConstantStorage::settingsBtn));
    game_->Frames(1);
    EXPECT_FLOAT_EQ(On<engine::Slider>("musicVolumeSlider").value(), 0.25f);
    EXPECT_FLOAT_EQ(On<engine::Slider>("soundVolumeSlider").value(), 0.6f);
}

// Each press of the back key closes one layer: first the notice, then the settings. The exit
// pop-up must stay shut, since neither press was made on the bare home screen.
TEST_F(MainSceneJourneysTest, TheBackKeyClosesALegalNoticeBeforeTheSettingsScreen) {
    game_->Frames(1);
    SkipTutorial();
    ASSERT_TRUE(game_->Click(ConstantStorage::settingsBtn));
    game_->Frames(1);
    ASSERT_TRUE(game_->Click(ConstantStorage::termsOfUse));
    game_->Frames(1);
    EXPECT_TRUE(On<engine::Canvas>("termsOfUse").enabled());
    EXPECT_TRUE(game_->IsActive("CloseNoticeButton"));
    game_->Back();
    EXPECT_FALSE(On<engine::Canvas>("termsOfUse").enabled());
    EXPECT_TRUE(game_->IsActive("SettingsScreen"));
    game_->Back();
    EXPECT_FALSE(game_->IsActive("SettingsScreen"));
    EXPECT_TRUE(game_->IsActive("HomeScreen"));
    EXPECT_FALSE(game_->IsActive("exitPopUp"));
}

TEST_F(MainSceneJourneysTest, ThePracticeListsPerformButtonCountsAsTheHomeScreens) {
    game_->Frames(1);
    SkipTutorial();
    // The perform button stays hidden while an unlocked trick is short of practice, so all of them
    // are filled up here.
    for (Trick& trick : game_->gameManager().availableTricks.trick) {
        if (trick.isUnlocked) {
            trick.SetPracticeProgress(trick.totalDuration);
        }
    }
    ASSERT_TRUE(game_->Click(ConstantStorage::practiceBtn));
    game_->Frames(1);
    ASSERT_FALSE(game_->IsActive("HomeScreen"));
    // Forgets the taps that led here, so that the comparison below sees just what the perform
    // button reports.
    game_->analytics().calls.clear();
    ASSERT_TRUE(game_->Click(ConstantStorage::performBtn));
    game_->Frames(1);
    EXPECT_TRUE(game_->IsActive("RoutienScreen"));
    std::vector<AnalyticsRecorder::Call> taps;
    for (const AnalyticsRecorder::Call& call : game_->analytics().calls) {
        if (call.kind == AnalyticsRecorder::Kind::Action) {
            taps.push_back(call);
        }
    }
    // Comparing the whole list also catches a tap that is reported twice or with extra data.
    EXPECT_EQ(taps,
              (std::vector<AnalyticsRecorder::Call>{
                  {AnalyticsRecorder::Kind::Action, "button_tapped", {{"mainmenu", "perform"}}}}));
}

TEST_F(MainSceneJourneysTest, TheDailyTrickWaitsOutItsCountdown) {
    using std::chrono::seconds;
    // A fixed instant keeps the countdown independent of the machine's clock.
    const auto start = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    auto clock = std::make_unique<engine::ManualClock>(start);
    // Taken before the clock is moved into the engine; the move hands over ownership but leaves
    // the object where it is, so the test can still advance it.
    engine::ManualClock& now = *clock;
    game_->engine().SetClock(std::move(clock));
    game_->Frames(1);
    SkipTutorial();
    Trick& starter = game_->gameManager().availableTricks.trick.front();
    starter.SetPracticeProgress(starter.totalDuration);
    game_->services().settings().SetString(ConstantStorage::dailyJournelDate,
                                           engine::FormatIsoLocalTime(start + seconds(3)));
    // Back home from the settings screen, which runs the home screen's checks again.
    ASSERT_TRUE(game_->Click(ConstantStorage::settingsBtn));
    game_->Frames(1);
    ASSERT_TRUE(game_->Click(ConstantStorage::closeButton));
    game_->Frames(1);

    engine::Button& daily = On<engine::Button>(ConstantStorage::dailyJournalBtn);
    engine::TextLabel& caption = On<engine::TextLabel>(ConstantStorage::dailyJournalBtn);
    EXPECT_FALSE(daily.interactable);
    EXPECT_EQ(caption.text(), "00:00:03");
    // Two clocks have to move: Advance shifts the wall clock the countdown is measured against,
    // and Seconds runs the frames that redraw the caption. One of the three seconds is gone, which
    // leaves 00:00:02.
    now.Advance(seconds(1));
    game_->Seconds(1.0);
    EXPECT_EQ(caption.text(), "00:00:02");
    EXPECT_FALSE(game_->Click(ConstantStorage::dailyJournalBtn));

    // Now 1 + 3 = 4 seconds past the start, beyond the stored time of 3, so the date is dropped
    // and the button opens.
    now.Advance(seconds(3));
    game_->Seconds(2.0);
    EXPECT_FALSE(game_->services().settings().HasKey(ConstantStorage::dailyJournelDate));
    EXPECT_TRUE(daily.interactable);
    EXPECT_EQ(caption.text(), "Daily Trick");
    EXPECT_TRUE(game_->Click(ConstantStorage::dailyJournalBtn));
    EXPECT_EQ(game_->gameManager().gameState(), GameState::DailyJournal);
}

TEST_F(MainSceneJourneysTest, TheStartUpSceneHandsOverToTheMainSceneAfterItsSplash) {
    GameHarness::Options options;
    options.startWithSplash = true;
    // The new harness is built before the assignment destroys the first one, so both exist for a
    // moment.
    game_ = std::make_unique<GameHarness>(options);
    game_->Frames(1);
    EXPECT_TRUE(game_->ShowsText("v1.0.1.2"));
    EXPECT_TRUE(game_->IsActive("splashScreen"));
    // One frame and 2.9 seconds stay just under the splash's three seconds; the next 0.2 goes past
    // them, and a further 0.5 covers the loading.
    game_->Seconds(2.9);
    EXPECT_TRUE(game_->IsActive("splashScreen"));
    EXPECT_EQ(GameManager::GetInstance(), nullptr);
    game_->Seconds(0.2);
    EXPECT_TRUE(game_->IsActive("loadingPanel"));
    EXPECT_EQ(GameManager::GetInstance(), nullptr);
    game_->Seconds(0.5);
    EXPECT_NE(GameManager::GetInstance(), nullptr);
    EXPECT_FALSE(game_->IsActive("loadingPanel"));
    EXPECT_TRUE(game_->IsActive("HomeScreen"));
    EXPECT_TRUE(game_->IsActive("tutorialPanel"));
}

}  // namespace
}  // namespace Trickfield::testing
