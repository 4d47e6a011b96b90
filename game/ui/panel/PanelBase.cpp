/*
 * Shows and hides a panel by switching its own scene object, and routes clicks for panels that
 * share one entry point. Such a click goes from OnButtonEventReceived, through the event system's
 * current selection, to the virtual OnButtonClick. Sounds and transitions depend on the game
 * manager and are skipped without it.
 */
#include "game/ui/panel/PanelBase.h"

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"

namespace Trickfield {

bool PanelBase::IsActive() const {
    return gameObject().activeSelf();
}

void PanelBase::Activate() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->PlayScreenTransition();
    }
    gameObject().SetActive(true);
}

void PanelBase::Deactivate() {
    gameObject().SetActive(false);
}

void PanelBase::OnBackKeyPressed() {
    // Virtual, so a panel that overrides Deactivate has its own version run here.
    Deactivate();
}

void PanelBase::OnButtonEventReceived() {
    engine::EventSystem* events = engine::EventSystem::Find(gameObject().scene());
    if (events == nullptr) {
        log().Error("Panel '" + gameObject().name() +
                    "' got a click but the scene has no active event system");
        return;
    }
    // The click carries no sender, so the button is known only by being selected.
    engine::SceneObject* selected = events->currentSelectedGameObject();
    if (selected == nullptr) {
        log().Warning("Panel '" + gameObject().name() + "' got a click with nothing selected");
        return;
    }
    OnButtonClick(*selected);
}

void PanelBase::OnButtonClick(engine::SceneObject& /*button*/) {
    PlayClickSound();
}

void PanelBase::PlayClickSound() {
    GameManager* manager = GameManager::GetInstance();
    if (manager != nullptr && manager->audioManager != nullptr) {
        manager->audioManager->PlayOnshotAudios(AudioTypes::UI_button_click);
    }
}

}  // namespace Trickfield
