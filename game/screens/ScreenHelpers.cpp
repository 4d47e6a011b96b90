/*
 * Small null-tolerant helpers for screens: one switches an object on or off, the other plays the
 * click sound.
 */
#include "game/screens/ScreenHelpers.h"

#include "engine/scene/SceneObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"

namespace Trickfield {

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void PlayButtonClick() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->audioManager == nullptr ||
        manager->audioManager->destroyed()) {
        return;
    }
    manager->audioManager->PlayOnshotAudios(AudioTypes::UI_button_click);
}

}  // namespace Trickfield
