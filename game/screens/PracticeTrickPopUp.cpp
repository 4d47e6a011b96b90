/*
 * Shows one unlocked trick and sends the player to practice or back home. SetPopUpContent stores
 * the trick that the practice button later starts, so it has to run before that button is used.
 * Enabling writes val into the same label that SetPopUpContent fills with the trick's name, so
 * whichever runs last decides the text.
 */
#include "game/screens/PracticeTrickPopUp.h"

#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

void PracticeTrickPopUp::Activate() {
    PopupBase::Activate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<HomeScreen>();
        screens->Deactivate<GamePlayScreen>();
        screens->Deactivate<ResultScreen>();
    }
    // Comes after the screens are closed, because ResultScreen switches back to the normal canvas
    // when it is disabled.
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToCameraCanvas();
    }
}

void PracticeTrickPopUp::Deactivate() {
    PopupBase::Deactivate();
}

void PracticeTrickPopUp::OnEnable() {
    if (contentText != nullptr) {
        contentText->SetText(val);
    }
}

void PracticeTrickPopUp::SetPopUpContent(const Trick& trick) {
    unlockedTrick = trick;
    GameManager* manager = GameManager::GetInstance();
    // Thumbnails start at 0 and trick types at 1: type 3 takes thumbnail 2, while type 0 gives -1
    // and is turned down by the check below.
    const int thumbnail = static_cast<int>(trick.trickType) - 1;
    if (trickIcon != nullptr && manager != nullptr && thumbnail >= 0 &&
        static_cast<std::size_t>(thumbnail) < manager->allTrickThumbnails.size()) {
        trickIcon->sprite = manager->allTrickThumbnails[static_cast<std::size_t>(thumbnail)];
    } else if (trickIcon != nullptr) {
        log().Error("No thumbnail for the unlocked trick " + trick.name);
    }
    if (contentText != nullptr) {
        contentText->SetText(trick.name);
    }
    // A change of spacing is what makes the row lay itself out again around the new icon and name.
    if (horizontalLayoutGroup != nullptr) {
        // Flips between 0 and 0.1, so each call gives the group a different value.
        horizontalLayoutGroup->SetSpacing(horizontalLayoutGroup->spacing() > 0.0f ? 0.0f : 0.1f);
    }
}

void PracticeTrickPopUp::OnPracticeNowButton() {
    Deactivate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        if (GamePlayScreen* gameplay = screens->Activate<GamePlayScreen>()) {
            gameplay->PracticeTrick(unlockedTrick.trickType);
        }
    }
}

void PracticeTrickPopUp::OnTryLaterButton() {
    Deactivate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Activate<HomeScreen>();
    }
}

}  // namespace Trickfield
