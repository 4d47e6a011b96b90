/*
 * Plays the real main scene frame by frame on behalf of the gameplay tests. Practice and Perform
 * start a run, Give waits until the game asks for a gesture and then makes it, and the balancing
 * helpers tilt against the current lean while time passes.
 */
#include "GameplayWorld.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/AnimationController.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

GameplayWorld::GameplayWorld() {
    screen_ = game.scene().FindObjectOfType<GamePlayScreen>(true);
    if (screen_ == nullptr) {
        // Throws because a fatal gtest assertion cannot be used in a constructor.
        throw std::logic_error("the main scene has no gameplay screen");
    }
    game.Frames(2);
}

Trick& GameplayWorld::trick(TrickType type) {
    // Trick types count from 1 and the list from 0, so type 1 reads index 0.
    return game.gameManager().availableTricks.trick.at(static_cast<std::size_t>(type) - 1);
}

engine::AnimationController& GameplayWorld::rider() {
    return *screen().playerAnimationController;
}

engine::AnimationController& GameplayWorld::horse() {
    return *screen().drovanAnimationController;
}

void GameplayWorld::Practice(TrickType type) {
    GamePlayScreen* shown = ScreenFactory::Instance()->Activate<GamePlayScreen>();
    ASSERT_EQ(shown, screen_);
    shown->PracticeTrick(type);
    game.Frames(1);
}

void GameplayWorld::Perform(const std::vector<TrickType>& tricks, GameState state) {
    GamePlayScreen* shown = ScreenFactory::Instance()->Activate<GamePlayScreen>();
    ASSERT_EQ(shown, screen_);
    shown->PerformTrick(tricks, state);
    game.Frames(1);
}

// A lean of 3 gives a tilt of 0.03; from 5 degrees on, the tilt stays at 0.05.
void GameplayWorld::BalancedFrame() {
    // A small sideways tilt against the lean; the tilt term outweighs the drift.
    game.Tilt(std::clamp(screen().zvalue * 0.01f, -0.05f, 0.05f));
    game.Frames(1);
}

void GameplayWorld::BalanceFor(double seconds) {
    // Measured in unscaled time, so the loop also ends when the game is slowed or paused.
    const double end = Now() + seconds;
    while (Now() < end) {
        BalancedFrame();
    }
}

bool GameplayWorld::ExpectsInput() const {
    return SwipeController::expectedInput != InputAction::none;
}

void GameplayWorld::Give(InputAction action) {
    ASSERT_TRUE(BalanceUntil([&] { return SwipeController::expectedInput == action; }, 30.0))
        << "the gameplay never asked for " << ToString(action);
    // Levels the device, or the last balancing tilt would keep acting after the gesture.
    game.Tilt(0.0f);
    game.DoExpected();
}

int GameplayWorld::Count(const std::vector<std::string>& clips, std::string_view clip) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

}  // namespace Trickfield
