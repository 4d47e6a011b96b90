#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/BackKeyAndScroll.h"
#include "game/screens/TutorialPager.h"
#include "game/ui/panel/ScreenBase.h"

namespace Trickfield {

// The settings page: music and sound volumes kept in the settings store, the version, the two
// legal notices and the tutorial again. It also holds the tutorial pictures both tutorials use.
class SettingsScreen : public ScreenBase {
public:
    // Scene references, set by the builder.
    engine::Slider* musicVolumeSlider = nullptr;
    engine::Slider* soundVolumeSlider = nullptr;
    engine::TextLabel* appVersionText = nullptr;
    // The caption of the button that turns the phone's buzzing on and off.
    engine::TextLabel* vibrationText = nullptr;
    // A notice is open exactly while its canvas is enabled; its object is shown with it.
    engine::Canvas* privacyPolicy = nullptr;
    engine::Canvas* termsOfUse = nullptr;
    // One picture per tutorial page.
    std::vector<std::shared_ptr<engine::Sprite>> allSprites;
    engine::SceneObject* tutorialPanel = nullptr;
    engine::SceneObject* nextButton = nullptr;
    engine::SceneObject* gotItButton = nullptr;
    engine::SceneObject* prevButton = nullptr;
    engine::Image* tutorialPlaceHolder = nullptr;
    engine::TextLabel* tutorialText = nullptr;

    // Run state; the scroll views are found on the screen's first frame.
    engine::ScrollView* privacyPolicyScroll = nullptr;
    engine::ScrollView* termsOfUseScroll = nullptr;
    int count = 0;
    bool nextOrPrevButtonClicked = true;
    bool skipButtonClicked = false;

    void Activate() override;

    // The sliders' value-changed handlers: apply the volume and store it.
    void MusicVolumeBar();
    void SoundVolumeBar();
    // Turns the buzzing on or off and keeps the choice.
    void ToggleVibration();

    void OpenLegalNotice(engine::Canvas& canvas);
    void CloseLegalNotice(engine::Canvas& canvas);

    // The settings tutorial's buttons.
    void TutorialButtonClicked();
    void TutorialPrevButtonClicked();
    void SkipTutorialButtonClicked();

    // The screen's buttons, each bound to its button by the scene builder.
    void OnCloseButton();
    void OnPrivacyPolicyButton();
    void OnTermsOfUseButton();
    void OnTutorialButton();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine StartTutorial();
    TutorialPager Pager();
    void OnBackButtonClicked();
    static bool IsOpen(const engine::Canvas* canvas);

    BackKeyAndScroll backKeyAndScroll_;
    // The sliders show the stored volumes from the screen's first frame on; before that their
    // values mean nothing and must not reach the audio.
    bool slidersSet_ = false;
};

}  // namespace Trickfield
