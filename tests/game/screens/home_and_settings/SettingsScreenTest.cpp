/*
 * Opens the settings from the home menu and works its volume sliders, legal notices and tutorial.
 * A slider's value goes into the store and the main audio channels at once, while further channels
 * take it when the screen is left. An open notice or tutorial takes the back key first, and the
 * screen closes on the next press. SetUp() stores the tutorial flag before starting, so the home
 * menu is there to click.
 */
#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace Trickfield::testing {
namespace {

class SettingsScreenTest : public HomeSceneFixture {
protected:
    void SetUp() override {
        store().SetInt(ConstantStorage::homeTutorial, 1);
        Start();
    }
    // Home has to be in front, because its settings button is what gets clicked.
    void OpenSettings() {
        ASSERT_TRUE(Click(ConstantStorage::settingsBtn));
        Frames(1);
    }
    // Asked for anew at each use, since Restart() builds the game again and a kept reference would
    // point to the old manager.
    AudioManager& audio() { return *manager().audioManager; }
};

TEST_F(SettingsScreenTest, OpensOverHomeWithDefaultVolumesAndTheVersion) {
    // Drops the page view of the start, so the one expected below belongs to the settings screen.
    ForgetAnalytics();
    OpenSettings();
    EXPECT_TRUE(settings_->IsActive());
    EXPECT_FALSE(home_->IsActive());
    EXPECT_FLOAT_EQ(settings_->musicVolumeSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(settings_->soundVolumeSlider->value(), 1.0f);
    EXPECT_EQ(LabelOn("appVersionText")->text(), "v1.0.1.2");
    EXPECT_EQ(PageViews(), (std::vector<Sent>{{"page_viewed", "settings", ""}}));
    EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "mainmenu", "settings"}}));
}

TEST_F(SettingsScreenTest, VolumesAreStoredAtOnceAndComeBackAfterARestart) {
    OpenSettings();
    settings_->musicVolumeSlider->SetValue(0.8f);
    settings_->soundVolumeSlider->SetValue(0.3f);
    // No frame runs between moving the sliders and reading the store, so the values must be
    // written as the sliders change.
    EXPECT_FLOAT_EQ(store().GetFloat(ConstantStorage::musicVolume), 0.8f);
    EXPECT_FLOAT_EQ(store().GetFloat(ConstantStorage::soundVolume), 0.3f);
    // The music is capped by the audio manager; the stored value is the slider's.
    EXPECT_FLOAT_EQ(audio().bgMusic->volume, 0.5f);
    EXPECT_FLOAT_EQ(audio().oneShotAudios->volume, 0.3f);
    // Further effect channels follow only once the settings screen is left.
    EXPECT_FLOAT_EQ(otherChannel_->volume, 1.0f);
    ASSERT_TRUE(Click(ConstantStorage::closeButton));
    EXPECT_TRUE(home_->IsActive());
    EXPECT_FLOAT_EQ(otherChannel_->volume, 0.3f);
    Frames(1);

    // The store is kept across the restart, and the effects channel is read before the settings
    // are opened, so its volume must come from the start.
    Restart();
    Frames(1);
    EXPECT_FLOAT_EQ(audio().oneShotAudios->volume, 0.3f);
    OpenSettings();
    // 0.8 and not the capped 0.5: the slider is restored from the stored value, not from the music
    // channel.
    EXPECT_FLOAT_EQ(settings_->musicVolumeSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(settings_->soundVolumeSlider->value(), 0.3f);
}

TEST_F(SettingsScreenTest, ANoticeOpensAtItsTopAndTheBackKeyClosesItBeforeTheScreen) {
    struct Case {
        std::string_view button;
        // Pointers to members let one loop handle both notices; they are applied to settings_
        // inside the loop.
        engine::Canvas* SettingsScreen::*canvas;
        engine::ScrollView* SettingsScreen::*scroll;
    };
    for (const Case& c : {Case{ConstantStorage::privacyPolicy, &SettingsScreen::privacyPolicy,
                               &SettingsScreen::privacyPolicyScroll},
                          Case{ConstantStorage::termsOfUse, &SettingsScreen::termsOfUse,
                               &SettingsScreen::termsOfUseScroll}}) {
        SCOPED_TRACE(std::string(c.button));
        // Needed in both rounds, as a round ends with the back key returning to home.
        OpenSettings();
        engine::Canvas& notice = *(settings_->*c.canvas);
        engine::ScrollView& scroll = *(settings_->*c.scroll);
        ASSERT_TRUE(Click(c.button));
        EXPECT_TRUE(notice.enabled());
        EXPECT_TRUE(notice.gameObject().activeInHierarchy());
        // 1 is the top of the text and 0 the bottom.
        EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
        // Moved away from the top so that opening the notice a second time has something to reset.
        scroll.SetVerticalNormalizedPosition(0.2f);
        const auto played = transition_->playCount();
        Back();
        EXPECT_FALSE(notice.enabled());
        EXPECT_FALSE(notice.gameObject().activeInHierarchy());
        EXPECT_TRUE(settings_->IsActive());
        EXPECT_EQ(transition_->playCount(), played + 1);

        // Opened again after scrolling: back at the top.
        ASSERT_TRUE(Click(c.button));
        EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
        // Cleared after the opening click, so the one sound counted below is that of the close
        // button.
        ForgetSounds();
        ASSERT_TRUE(Click("CloseNoticeButton"));
        EXPECT_FALSE(notice.enabled());
        EXPECT_EQ(OneShots().size(), 1u);

        // The notice was closed by its button, so it must no longer hold the back key; otherwise
        // this press would not reach the screen.
        Back();
        EXPECT_FALSE(settings_->IsActive());
        EXPECT_TRUE(home_->IsActive());
        Frames(1);
    }
}

TEST_F(SettingsScreenTest, TutorialPagesWithoutPageViewsAndClosesOnTheBackKey) {
    OpenSettings();
    ForgetAnalytics();
    ASSERT_TRUE(Click(ConstantStorage::tutorialButton));
    EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "settings", "help"}}));
    EXPECT_TRUE(settings_->tutorialPanel->activeInHierarchy());
    EXPECT_FALSE(settings_->prevButton->activeSelf());
    EXPECT_EQ(settings_->tutorialText->text(), ConstantStorage::fullTutorial[0]);

    // Two calls without a frame between them must both count: page 0 becomes 1 and then 2.
    settings_->TutorialButtonClicked();
    settings_->TutorialButtonClicked();
    Frames(1);
    EXPECT_EQ(settings_->tutorialText->text(), ConstantStorage::fullTutorial[2]);
    EXPECT_TRUE(settings_->prevButton->activeSelf());

    Back();
    EXPECT_FALSE(settings_->tutorialPanel->activeSelf());
    EXPECT_TRUE(settings_->IsActive());

    // Opened again after being closed: from the first page.
    ASSERT_TRUE(Click(ConstantStorage::tutorialButton));
    // The tutorial was left on page 2, so opening it has to set the index back and hide the
    // previous button.
    EXPECT_EQ(settings_->count, 0);
    EXPECT_EQ(settings_->tutorialText->text(), ConstantStorage::fullTutorial[0]);
    EXPECT_FALSE(settings_->prevButton->activeSelf());
    // Page 0 is already shown, so this pages on from 1 and stops on the last page, where got-it
    // replaces next.
    for (std::size_t page = 1; page < ConstantStorage::fullTutorial.size(); ++page) {
        settings_->TutorialButtonClicked();
        Frames(1);
    }
    EXPECT_FALSE(settings_->nextButton->activeSelf());
    EXPECT_TRUE(settings_->gotItButton->activeSelf());
    ASSERT_TRUE(Click("gotItButton"));
    Frames(1);
    EXPECT_FALSE(settings_->tutorialPanel->activeSelf());
    // The same tutorial does report a page view on a first start from home; opened as help it must
    // not.
    EXPECT_TRUE(PageViews().empty());
    EXPECT_EQ(Taps().size(), 2u);  // the two "help" taps, nothing from the tutorial itself
}

}  // namespace
}  // namespace Trickfield::testing
