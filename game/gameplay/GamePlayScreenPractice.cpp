// Starting the practice of one trick; the run itself is the trick run's.
#include <algorithm>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

// Sets up the screen for one trick and starts its run; each early return leaves the screen
// prepared but no run started.
void GamePlayScreen::PracticeTrick(TrickType trick) {
    currentTrickToPractice = trick;
    ActivateCharecters(true);
    hud_.ShowRunGroup(false);
    if (hudGroup2 != nullptr) {
        hudGroup2->SetActive(false);
    }
    if (practiceScreenSlider != nullptr) {
        practiceScreenSlider->SetActive(true);
    }
    if (perfomanceScreenSlider != nullptr) {
        perfomanceScreenSlider->SetActive(false);
    }
    isPerformIsDone = false;
    // The manager is looked up only when the screen does not hold one yet. It must be there before
    // the run starts, since GamePaused uses it unchecked.
    if (gameManager == nullptr) {
        gameManager = GameManager::GetInstance();
    }
    if (gameManager == nullptr) {
        log().Error("GamePlayScreen: no game manager, so there is no trick to practise");
        return;
    }
    gameManager->SetGameState(GameState::PractisingTrick);

    // Types start at 1, so type 3 is entry 2. The range check comes before the access below, as an
    // index outside the catalogue would read past its end.
    const int index = static_cast<int>(trick) - 1;
    auto& tricks = gameManager->availableTricks.trick;
    if (index < 0 || index >= static_cast<int>(tricks.size())) {
        log().Error("GamePlayScreen: there is no trick of type " + std::to_string(index + 1) +
                    " to practise");
        return;
    }
    // This is a reference to the catalogue's own entry, not a copy, so the catalogue must not be
    // rearranged while a practice is using it.
    Trick& record = tricks[static_cast<std::size_t>(index)];
    hud_.SetPracticeBar(record.totalDuration, record.PracticeProgress());
    hud_.SetStatus(record.name);
    if (!gameObject().activeInHierarchy()) {
        log().Error("GamePlayScreen: a practice was asked for while the screen is hidden");
        return;
    }
    StartRoutine(run_.Practice(record), kFlowRoutine);
}

}  // namespace Trickfield
