/*
 * Drives the settings page from opening to leaving. Activate swaps the home screen for this one
 * and takes the back key; Start, on the first frame, loads the stored volumes into the sliders;
 * OnDisable gives the back key and the canvas back. The slider handlers store a new volume even
 * when no audio manager is there to apply it. The tutorial is a routine that shares its page
 * number and flags with the button handlers, which change them while it waits between frames.
 */
#include "game/screens/SettingsScreen.h"

#include <string>
#include <utility>

#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Buzzer.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/ScreenHelpers.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {

// Slider positions for a player with no stored volume; the two volume handlers write the store
// from then on.
constexpr float kDefaultMusicVolume = 0.5f;
constexpr float kDefaultSoundVolume = 1.0f;

// The audio manager, while it is still there (it may go first when the scene is torn down).
AudioManager* Audio() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->audioManager == nullptr ||
        manager->audioManager->destroyed()) {
        return nullptr;
    }
    return manager->audioManager;
}

void PlayScreenTransition() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->PlayScreenTransition();
    }
}

}  // namespace

void SettingsScreen::Start() {
    if (appVersionText != nullptr) {
        appVersionText->SetText(ConstantStorage::GiveMeAppVersion());
    }
    if (privacyPolicy != nullptr) {
        privacyPolicyScroll =
            privacyPolicy->gameObject().GetComponentInChildren<engine::ScrollView>(true);
    }
    if (termsOfUse != nullptr) {
        termsOfUseScroll =
            termsOfUse->gameObject().GetComponentInChildren<engine::ScrollView>(true);
    }
    const engine::SettingsStore& store = services().settings();
    if (musicVolumeSlider != nullptr) {
        musicVolumeSlider->SetValue(
            store.GetFloat(ConstantStorage::musicVolume, kDefaultMusicVolume));
    }
    if (soundVolumeSlider != nullptr) {
        soundVolumeSlider->SetValue(
            store.GetFloat(ConstantStorage::soundVolume, kDefaultSoundVolume));
    }
    // Raised last, after both sliders are filled, because OnDisable takes it as leave to pass the
    // sound slider's value to the audio.
    slidersSet_ = true;
}

void SettingsScreen::Activate() {
    ScreenBase::Activate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<HomeScreen>();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToCameraCanvas();
    }
    backKeyAndScroll_.ListenToBackKey(*this, &SettingsScreen::OnBackButtonClicked);
    if (vibrationText != nullptr) {
        vibrationText->SetText(std::string(Buzzer::Label(Buzzer::IsOn(services().settings()))));
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackStateClicked(ConstantStorage::settingsId,
                                                                     "");
}

void SettingsScreen::OnDisable() {
    // Until the screen's first frame the sliders do not hold the stored volumes yet, so a hide
    // before then has nothing to pass on.
    if (AudioManager* audio = Audio();
        audio != nullptr && soundVolumeSlider != nullptr && slidersSet_) {
        audio->AdjustOtherAudioSources(soundVolumeSlider->value());
    }
    backKeyAndScroll_.StopListening();
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

void SettingsScreen::OnCloseButton() {
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Activate<HomeScreen>();
    }
}

void SettingsScreen::OnPrivacyPolicyButton() {
    // Rewound before it is shown, so a notice that was scrolled and closed opens at its top again.
    BackKeyAndScroll::ScrollToTop(privacyPolicyScroll);
    if (privacyPolicy != nullptr) {
        OpenLegalNotice(*privacyPolicy);
    }
}

void SettingsScreen::OnTermsOfUseButton() {
    BackKeyAndScroll::ScrollToTop(termsOfUseScroll);
    if (termsOfUse != nullptr) {
        OpenLegalNotice(*termsOfUse);
    }
}

void SettingsScreen::OnTutorialButton() {
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(ConstantStorage::settingsId,
                                                                      "help");
    StartRoutine(StartTutorial(), "StartTutorial");
}

// --- Volumes and buzzing ----------------------------------------------------------------------

void SettingsScreen::ToggleVibration() {
    const bool on = !Buzzer::IsOn(services().settings());
    Buzzer::SetOn(services().settings(), on);
    if (vibrationText != nullptr) {
        vibrationText->SetText(std::string(Buzzer::Label(on)));
    }
}

void SettingsScreen::MusicVolumeBar() {
    if (musicVolumeSlider == nullptr) {
        return;
    }
    const float value = musicVolumeSlider->value();
    if (AudioManager* audio = Audio()) {
        audio->AdjustMusicVolume(value);
    }
    services().settings().SetFloat(ConstantStorage::musicVolume, value);
}

void SettingsScreen::SoundVolumeBar() {
    if (soundVolumeSlider == nullptr) {
        return;
    }
    const float value = soundVolumeSlider->value();
    if (AudioManager* audio = Audio()) {
        audio->AdjustSoundVolume(value);
    }
    services().settings().SetFloat(ConstantStorage::soundVolume, value);
}

// --- Legal notices ----------------------------------------------------------------------------

bool SettingsScreen::IsOpen(const engine::Canvas* canvas) {
    // Both flags must hold, so an enabled canvas on a hidden object counts as closed. Null counts
    // as closed too, which lets OnBackButtonClicked dereference after this check.
    return canvas != nullptr && canvas->enabled() && canvas->gameObject().activeSelf();
}

void SettingsScreen::OpenLegalNotice(engine::Canvas& canvas) {
    PlayScreenTransition();
    // Our canvases draw their children whatever the flag says, so the notice's object is shown
    // along with it.
    canvas.gameObject().SetActive(true);
    canvas.SetEnabled(true);
}

void SettingsScreen::CloseLegalNotice(engine::Canvas& canvas) {
    PlayButtonClick();
    PlayScreenTransition();
    canvas.SetEnabled(false);
    canvas.gameObject().SetActive(false);
}

// Each press closes one layer, and the first match wins: privacy policy, terms of use, tutorial,
// then the page itself. With the tutorial showing, one press skips it and the page stays; a second
// press goes to the home screen.
void SettingsScreen::OnBackButtonClicked() {
    if (IsOpen(privacyPolicy)) {
        CloseLegalNotice(*privacyPolicy);
    } else if (IsOpen(termsOfUse)) {
        CloseLegalNotice(*termsOfUse);
    } else if (tutorialPanel != nullptr && tutorialPanel->activeSelf()) {
        SkipTutorialButtonClicked();
    } else if (gameObject().activeSelf()) {
        if (ScreenFactory* screens = ScreenFactory::Instance()) {
            screens->Activate<HomeScreen>();
        }
    }
}

// --- The settings tutorial --------------------------------------------------------------------

engine::Routine SettingsScreen::StartTutorial() {
    // An earlier skip leaves this true. Without the reset TurnPages would draw the first page, see
    // the flag and end, and the panel would be hidden at once.
    skipButtonClicked = false;
    Pager().Open();
    // The loop ends by the number of texts, while the pager finds its last page from the pictures,
    // so both lists need the same length. With 5 texts and 4 pictures, "got it" would already show
    // on the fourth page with a fifth still to come.
    const int pages = static_cast<int>(ConstantStorage::fullTutorial.size());
    // Made before it is awaited: the pager's maker need not live in this routine's frame.
    engine::Routine turning =
        TutorialPager::TurnPages([this] { return Pager(); }, count, pages, skipButtonClicked);
    co_await std::move(turning);
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(false);
    }
}

TutorialPager SettingsScreen::Pager() {
    return TutorialPager(
        {tutorialPanel, nextButton, gotItButton, prevButton, tutorialPlaceHolder, tutorialText},
        allSprites, count, nextOrPrevButtonClicked);
}

void SettingsScreen::TutorialButtonClicked() {
    PlayButtonClick();
    // Only moves the page number; the running routine draws the result. From the last page the
    // step makes count equal to the page total, which ends the loop and hides the panel.
    Pager().Next();
}

void SettingsScreen::TutorialPrevButtonClicked() {
    PlayButtonClick();
    Pager().Previous();
}

void SettingsScreen::SkipTutorialButtonClicked() {
    skipButtonClicked = true;
    // The stopped routine no longer reaches its own line that hides the panel, so the panel is
    // hidden here as well.
    StopAllRoutines();
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(false);
    }
    PlayButtonClick();
}

}  // namespace Trickfield
