/*
 * Freezes the game while a message box is open and wires its buttons to the caller's actions.
 * Activate and OnEnable save the game state and the time scale before overwriting them, and
 * OnDisable puts both back, so unfreezing depends on the popup being disabled. SetPopUpContent and
 * ExitPopUp refill the same buttons on each use: they drop the old listeners, then let Wire add
 * new ones, whose steps go through Close.
 */
#include "game/ui/popup/GeneralPopUp.h"

#include <utility>

#include "engine/scene/Ref.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/ui/panel/PopupFactory.h"

namespace Trickfield {

void GeneralPopUp::Activate() {
    PopupBase::Activate();
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        log().Error("GeneralPopUp: no game manager, so the game state is not paused");
        return;
    }
    // Read before Pause is set; the other way round, OnDisable would put the game back into Pause.
    tempState = manager->gameState();
    manager->SetGameState(GameState::Pause);
    manager->SwitchToCameraCanvas();
}

void GeneralPopUp::OnEnable() {
    // A scale of 0.5 is stored here, replaced by 0 and given back by OnDisable as 0.5.
    tempTimeScale = services().time().timeScale();
    services().time().SetTimeScale(0.0);
}

void GeneralPopUp::OnDisable() {
    services().time().SetTimeScale(tempTimeScale);
    // The time scale is already restored at this point, whether or not there is a game manager;
    // only the state and the canvas need one.
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SetGameState(tempState);
        manager->SwitchToNormalCanvas();
    }
}

void GeneralPopUp::OnButtonClick(engine::SceneObject& button) {
    PopupBase::OnButtonClick(button);
}

void GeneralPopUp::SetPopUpContent(const std::string& title, const std::string& content,
                                   bool isYesNo, Action action, Action noButtonAction) {
    SetTexts(title, content);
    ShowButtons(isYesNo);
    // Listeners add up, so without this a popup filled twice would also run the earlier caller's
    // action.
    ClearListeners(yesButton);
    ClearListeners(noButton);
    if (isYesNo) {
        // The action is captured by value because the click comes after this call has returned.
        Wire(yesButton, [action](GeneralPopUp& popup) {
            popup.Close();
            if (action) {
                action();
            }
        });
        Wire(noButton, [noButtonAction](GeneralPopUp& popup) {
            popup.Close();
            if (noButtonAction) {
                noButtonAction();
            }
        });
        return;
    }
    engine::Button* okay =
        okayButton != nullptr ? okayButton->GetComponent<engine::Button>() : nullptr;
    if (okay == nullptr) {
        log().Error("GeneralPopUp: the okay button has no Button component");
        return;
    }
    ClearListeners(okay);
    Wire(okay, [action](GeneralPopUp& popup) {
        popup.Close();
        if (action) {
            action();
        }
    });
}

void GeneralPopUp::ExitPopUp(const std::string& title, const std::string& content, Action action,
                             Action noButtonAction) {
    SetTexts(title, content);
    ShowButtons(true);
    ClearListeners(yesButton);
    ClearListeners(noButton);
    // Without an action nothing is wired, so a click neither reaches the sound in Wire nor closes
    // the popup.
    if (action) {
        Wire(yesButton, [action](GeneralPopUp& popup) {
            action();
            popup.Close();
        });
    }
    if (noButtonAction) {
        Wire(noButton, [noButtonAction](GeneralPopUp& popup) {
            popup.Close();
            noButtonAction();
        });
    }
}

void GeneralPopUp::SetTexts(const std::string& title, const std::string& content) {
    if (titleText != nullptr) {
        titleText->SetText(title);
    }
    if (popUpText != nullptr) {
        popUpText->SetText(content);
    }
}

void GeneralPopUp::ShowButtons(bool isYesNo) {
    if (yesNoButtonPanel != nullptr) {
        yesNoButtonPanel->SetActive(isYesNo);
    }
    if (okayButton != nullptr) {
        okayButton->SetActive(!isYesNo);
    }
}

void GeneralPopUp::ClearListeners(engine::Button* button) {
    if (button != nullptr) {
        button->onClick.RemoveAllListeners();
    }
}

void GeneralPopUp::Wire(engine::Button* button, std::function<void(GeneralPopUp&)> steps) {
    if (button == nullptr) {
        log().Error("GeneralPopUp: a button it needs is not set");
        return;
    }
    // Holds references that are tested at click time, as the popup or the button may be gone by
    // then.
    button->onClick.AddListener([self = engine::Ref<GeneralPopUp>(this),
                                 clicked = engine::Ref<engine::SceneObject>(&button->gameObject()),
                                 steps = std::move(steps)] {
        if (!self || !clicked) {
            return;
        }
        self->OnButtonClick(*clicked);  // the click sound
        steps(*self);
    });
}

void GeneralPopUp::Close() {
    if (PopupFactory* factory = PopupFactory::Instance()) {
        // The factory is told the class to close, not this particular object.
        factory->Deactivate<GeneralPopUp>();
        return;
    }
    // Without a factory the popup still must not leave the game frozen.
    log().Error("GeneralPopUp: no popup factory to close through; hiding the popup directly");
    Deactivate();
}

}  // namespace Trickfield
