/*
 * Turns a tap on a routine slot into a removal by the routine builder. Awake finds that screen and
 * hooks up the slot's button; RemoveItem checks the slot and hands over its transform.
 */
#include "game/screens/DragToRemoveSelection.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/screens/RoutienScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

void DragToRemoveSelection::Awake() {
    if (routienScreen == nullptr) {
        if (ScreenFactory* screens = ScreenFactory::Instance()) {
            routienScreen = screens->GetPanel<RoutienScreen>();
        }
    }
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        // The listener holds a Ref instead of a bare `this`, so a click after this component is
        // destroyed does nothing.
        button->onClick.AddListener([self = engine::Ref<DragToRemoveSelection>(this)] {
            if (self) {
                self->RemoveItem();
            }
        });
    }
}

void DragToRemoveSelection::RemoveItem() {
    // An empty slot returns before the click sound, so tapping it is silent.
    if (trick == TrickType::none) {
        return;
    }
    if (routienScreen == nullptr) {
        log().Error("Slot '" + gameObject().name() + "' has no routine builder to go to");
        return;
    }
    GameManager* manager = GameManager::GetInstance();
    if (manager != nullptr && manager->audioManager != nullptr) {
        manager->audioManager->PlayOnshotAudios(AudioTypes::UI_button_click);
    }
    routienScreen->OnDragBegin();
    routienScreen->OnItemRemoved(transform());
}

}  // namespace Trickfield
