/*
 * A screen's visibility is its object's active flag. Activation plays the transition when a game
 * manager exists and then shows the screen; the back key only hides it, leaving the factory's
 * current screen unchanged.
 */
#include "game/ui/panel/ScreenBase.h"

#include "game/core/GameManager.h"

namespace Trickfield {

bool ScreenBase::IsActive() const {
    return gameObject().activeSelf();
}

void ScreenBase::Activate() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->PlayScreenTransition();
    }
    gameObject().SetActive(true);
}

void ScreenBase::Deactivate() {
    gameObject().SetActive(false);
}

void ScreenBase::OnBackKeyPressed() {
    Deactivate();
}

}  // namespace Trickfield
