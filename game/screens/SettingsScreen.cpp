#include "game/screens/SettingsScreen.h"

#include <string>

#include "engine/runtime/Engine.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/screens/HomeScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {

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

void PlayClick() {
    if (AudioManager* audio = Audio()) {
        audio->PlayOnshotAudios(AudioTypes::UI_button_click);
    }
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
    const engine::SettingsStore& store = engine().settings();
    if (musicVolumeSlider != nullptr) {
        musicVolumeSlider->SetValue(
            store.GetFloat(ConstantStorage::musicVolume, kDefaultMusicVolume));
    }
    if (soundVolumeSlider != nullptr) {
        soundVolumeSlider->SetValue(
            store.GetFloat(ConstantStorage::soundVolume, kDefaultSoundVolume));
    }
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
    if (!backSubscribed_) {
        backToken_ = GameManager::BackButtonClicked.Add([this] { OnBackButtonClicked(); });
        backSubscribed_ = true;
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
    if (backSubscribed_) {
        GameManager::BackButtonClicked.Remove(backToken_);
        backSubscribed_ = false;
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

void SettingsScreen::OnButtonClick(engine::SceneObject& button) {
    ScreenBase::OnButtonClick(button);
    const std::string& name = button.name();
    if (name == ConstantStorage::closeButton) {
        if (ScreenFactory* screens = ScreenFactory::Instance()) {
            screens->Activate<HomeScreen>();
        }
    } else if (name == ConstantStorage::privacyPolicy) {
        if (privacyPolicyScroll != nullptr) {
            privacyPolicyScroll->SetVerticalNormalizedPosition(1.0f);
        }
        if (privacyPolicy != nullptr) {
            OpenLegalNotice(*privacyPolicy);
        }
    } else if (name == ConstantStorage::termsOfUse) {
        if (termsOfUseScroll != nullptr) {
            termsOfUseScroll->SetVerticalNormalizedPosition(1.0f);
        }
        if (termsOfUse != nullptr) {
            OpenLegalNotice(*termsOfUse);
        }
    } else if (name == ConstantStorage::tutorialButton) {
        AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(
            ConstantStorage::settingsId, "help");
        StartRoutine(StartTutorial(), "StartTutorial");
    }
}

// --- Volumes ----------------------------------------------------------------------------------

void SettingsScreen::MusicVolumeBar() {
    if (musicVolumeSlider == nullptr) {
        return;
    }
    const float value = musicVolumeSlider->value();
    if (AudioManager* audio = Audio()) {
        audio->AdjustMusicVolume(value);
    }
    engine().settings().SetFloat(ConstantStorage::musicVolume, value);
}

void SettingsScreen::SoundVolumeBar() {
    if (soundVolumeSlider == nullptr) {
        return;
    }
    const float value = soundVolumeSlider->value();
    if (AudioManager* audio = Audio()) {
        audio->AdjustSoundVolume(value);
    }
    engine().settings().SetFloat(ConstantStorage::soundVolume, value);
}

// --- Legal notices ----------------------------------------------------------------------------

bool SettingsScreen::IsOpen(const engine::Canvas* canvas) {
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
    PlayClick();
    PlayScreenTransition();
    canvas.SetEnabled(false);
    canvas.gameObject().SetActive(false);
}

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
    skipButtonClicked = false;
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(true);
    }
    if (nextButton != nullptr) {
        nextButton->SetActive(false);
    }
    if (gotItButton != nullptr) {
        gotItButton->SetActive(false);
    }
    nextOrPrevButtonClicked = true;
    count = 0;
    const int pages = static_cast<int>(ConstantStorage::fullTutorial.size());
    while (count < pages) {
        if (nextOrPrevButtonClicked) {
            nextOrPrevButtonClicked = false;
            ShowTutorialPage();
        }
        if (skipButtonClicked) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(false);
    }
}

void SettingsScreen::ShowTutorialPage() {
    // As in the home tutorial, the first page has no previous button.
    if (prevButton != nullptr) {
        prevButton->SetActive(count > 0);
    }
    const auto page = static_cast<std::size_t>(count);
    if (tutorialPlaceHolder != nullptr && page < allSprites.size()) {
        tutorialPlaceHolder->sprite = allSprites[page];
    }
    if (tutorialText != nullptr && page < ConstantStorage::fullTutorial.size()) {
        tutorialText->SetText(std::string(ConstantStorage::fullTutorial[page]));
    }
    const int last = static_cast<int>(allSprites.size()) - 1;
    if (nextButton != nullptr) {
        nextButton->SetActive(count < last);
    }
    if (gotItButton != nullptr) {
        gotItButton->SetActive(count >= last);
    }
}

void SettingsScreen::TutorialButtonClicked() {
    PlayClick();
    ++count;
    nextOrPrevButtonClicked = true;
}

void SettingsScreen::TutorialPrevButtonClicked() {
    PlayClick();
    if (count > 0) {
        --count;
    }
    nextOrPrevButtonClicked = true;
}

void SettingsScreen::SkipTutorialButtonClicked() {
    skipButtonClicked = true;
    StopAllRoutines();
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(false);
    }
    PlayClick();
}

}  // namespace Trickfield
