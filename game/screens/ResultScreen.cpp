#include "game/screens/ResultScreen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {

constexpr std::string_view kContentId = "congratulation";

}  // namespace

void ResultScreen::Activate() {
    ScreenBase::Activate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<GamePlayScreen>();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToCameraCanvas();
        manager->SetGameState(GameState::ResultScreen);
        if (manager->audioManager != nullptr) {
            manager->audioManager->PlayOnshotAudios(AudioTypes::Victory_screen);
        }
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackStateClicked(kContentId, "");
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

void ResultScreen::SetResultText(int earnedPoints) {
    if (GameManager* manager = GameManager::GetInstance()) {
        // Summed wide and held within range: a total at the top must not wrap round to negative.
        const std::int64_t sum = std::int64_t{manager->totalPoints} + earnedPoints;
        manager->totalPoints = static_cast<int>(std::clamp<std::int64_t>(
            sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (resultsText != nullptr) {
        resultsText->SetText("You earned\n" + std::to_string(earnedPoints) + " show points");
    }
}

void ResultScreen::OnButtonClick(engine::SceneObject& button) {
    ScreenBase::OnButtonClick(button);
    if (button.name() != ConstantStorage::homeButton) {
        return;
    }
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<ResultScreen>();
        if (HomeScreen* home = screens->Activate<HomeScreen>()) {
            home->CheckNewTrickUnlocked();
        }
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(kContentId, "home");
}

void ResultScreen::OnDisable() {
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

}  // namespace Trickfield
