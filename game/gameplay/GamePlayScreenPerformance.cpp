// Starting the performance of a routine or of the daily trick; the run itself is the trick
// run's.
#include <functional>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/ShowPoints.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

// Prepares the screen for the routine, checks every trick in it and only then hands it to the
// trick run.
void GamePlayScreen::PerformTrick(const std::vector<TrickType>& tricksToPerform, GameState state) {
    ActivateCharecters(true);
    currentTricksPerforming = tricksToPerform;
    if (practiceScreenSlider != nullptr) {
        practiceScreenSlider->SetActive(false);
    }
    if (perfomanceScreenSlider != nullptr) {
        perfomanceScreenSlider->SetActive(true);
    }
    // BalanceMeterOnTilt ignores tilt while this is set, so it must be cleared for the horse to
    // move again.
    isPerformIsDone = false;
    const int count = static_cast<int>(currentTricksPerforming.size());
    // The bar's maximum is the number of tricks and its value the number done; with trickCount at
    // 0 and three tricks the label reads "Trick 0/3".
    hud_.SetRoutineBar(static_cast<float>(count), static_cast<float>(trickCount));
    hud_.SetTricksDone(trickCount, count);
    hud_.ShowRunGroup(false);
    if (hudGroup2 != nullptr) {
        hudGroup2->SetActive(false);
    }
    if (gameManager == nullptr) {
        gameManager = GameManager::GetInstance();
    }
    if (gameManager == nullptr) {
        log().Error("GamePlayScreen: no game manager, so there is nothing to perform");
        return;
    }
    gameManager->SetGameState(state);
    const int tricks = static_cast<int>(gameManager->availableTricks.trick.size());
    for (TrickType type : currentTricksPerforming) {
        // Trick types count from 1 and the catalogue from 0, so type 1 is entry 0 and type 0 gives
        // -1 and is refused. The whole routine is checked before it starts, so a bad third trick
        // is caught before the first one plays.
        const int index = static_cast<int>(type) - 1;
        if (index < 0 || index >= tricks) {
            log().Error("GamePlayScreen: the routine holds a trick of type " +
                        std::to_string(index + 1) + " that the catalogue does not have");
            return;
        }
    }
    if (!gameObject().activeInHierarchy()) {
        log().Error("GamePlayScreen: a performance was asked for while the screen is hidden");
        return;
    }
    // The run gets the member list, not the caller's vector, which may be gone while the routine
    // is still running.
    StartRoutine(run_.Perform(currentTricksPerforming, state == GameState::DailyJournal),
                 kFlowRoutine);
}

}  // namespace Trickfield
