/*
 * Shows and hides a popup through its object's active flag, playing the screen transition first
 * when a game manager exists. The back key hides it without touching the factory's stack.
 */
#include "game/ui/panel/PopupBase.h"

#include "game/core/GameManager.h"

namespace Trickfield {

bool PopupBase::IsActive() const {
    return gameObject().activeSelf();
}

void PopupBase::Activate() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->PlayScreenTransition();
    }
    gameObject().SetActive(true);
}

void PopupBase::Deactivate() {
    gameObject().SetActive(false);
}

void PopupBase::OnBackKeyPressed() {
    Deactivate();
}

}  // namespace Trickfield
