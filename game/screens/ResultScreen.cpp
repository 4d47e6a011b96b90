/*
 * Presents the reward for a routine and leads back to the home screen. Activation closes gameplay,
 * plays the victory sound and turns the celebration on, and deactivation turns it off.
 * SetResultText is what raises the total, and it adds again on every call, so it must run once per
 * routine and before the home button has the home screen look for new unlocks.
 */
#include "game/screens/ResultScreen.h"

#include <string>

#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/ShowPoints.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {

constexpr std::string_view kResultContentId = "congratulation";

}  // namespace

void ResultScreen::Activate() {
    ScreenBase::Activate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<GamePlayScreen>();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        // Chosen after gameplay has been closed, so that this screen's choice of canvas is the
        // last one made.
        manager->SwitchToCameraCanvas();
        manager->SetGameState(GameState::ResultScreen);
        if (manager->audioManager != nullptr) {
            manager->audioManager->PlayOnshotAudios(AudioTypes::Victory_screen);
        }
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackStateClicked(kResultContentId, "");
    if (vfx != nullptr) {
        vfx->SetActive(true);
    }
}

void ResultScreen::Deactivate() {
    ScreenBase::Deactivate();
    if (vfx != nullptr) {
        vfx->SetActive(false);
    }
}

// The total grows even when there is no label to show it. The label gives only this routine's
// points, not the new total.
void ResultScreen::SetResultText(int earnedPoints) {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->totalPoints = AddShowPoints(manager->totalPoints, earnedPoints);
    }
    if (resultsText != nullptr) {
        resultsText->SetText("You earned\n" + std::to_string(earnedPoints) + " show points");
    }
}

void ResultScreen::OnHomeButton() {
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<ResultScreen>();
        // The check for unlocks needs the home screen already active, and is skipped if the
        // factory has none.
        if (HomeScreen* home = screens->Activate<HomeScreen>()) {
            home->CheckNewTrickUnlocked();
        }
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(kResultContentId, "home");
}

void ResultScreen::OnDisable() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

}  // namespace Trickfield
