#pragma once

#include <functional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AllEnums.h"
#include "game/ui/panel/PopupBase.h"

namespace Trickfield {

// The game's message box: a title, a text and either yes and no buttons or one okay button.
// While it is open the game stands still (time scale 0, state Pause); closing it gives back the
// time scale and the state from before, so a slowed-down moment stays slowed down. It is opened
// through the popup factory and closes itself when one of its buttons is clicked.
class GeneralPopUp : public PopupBase {
public:
    using Action = std::function<void()>;

    engine::SceneObject* yesNoButtonPanel = nullptr;
    // Carries the okay button's Button component.
    engine::SceneObject* okayButton = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    engine::TextLabel* titleText = nullptr;
    engine::TextLabel* popUpText = nullptr;
    GameState tempState = GameState::MainMenu;
    // The time scale from before the popup opened.
    double tempTimeScale = 1.0;

    // Shows the popup, remembers the game state and pauses the game on the camera canvas.
    void Activate() override;

    // Fills the popup. Each button closes it first and then runs its action, if one is given.
    // A yes/no popup leaves the okay button's wiring alone; an okay popup ignores
    // `noButtonAction`.
    void SetPopUpContent(const std::string& title, const std::string& content, bool isYesNo = false,
                         Action action = {}, Action noButtonAction = {});

    // Fills a yes/no popup. Yes runs its action while the game is still paused and closes
    // afterwards; no closes first. A button without an action does nothing at all.
    void ExitPopUp(const std::string& title, const std::string& content, Action action = {},
                   Action noButtonAction = {});

protected:
    void OnButtonClick(engine::SceneObject& button) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTexts(const std::string& title, const std::string& content);
    void ShowButtons(bool isYesNo);
    void ClearListeners(engine::Button* button);
    // A code-added listener that plays the click sound, then runs the steps.
    void Wire(engine::Button* button, std::function<void(GeneralPopUp&)> steps);
    void Close();
};

}  // namespace Trickfield
