#include "GameplayWorld.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/AnimationController.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GamePlayScreenBuilder.h"
#include "game/scenes/PracticeTricksScreenBuilder.h"
#include "game/scenes/ResultScreenBuilder.h"
#include "game/scenes/RoutienScreenBuilder.h"
#include "game/scenes/SceneContext.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {

template <typename T>
T& Required(T* found, const char* what) {
    if (found == nullptr) {
        throw std::logic_error(std::string("the main scene has no ") + what);
    }
    return *found;
}

template <typename Screen, typename Builder>
void AttachIfMissing(engine::Scene& scene, SceneContext& context, Builder build) {
    if (scene.FindObjectOfType<Screen>(true) != nullptr) {
        return;
    }
    ScreenBase* screen = nullptr;
    {
        auto batch = scene.BeginBatch();
        screen = &build(context);
    }
    Required(ScreenFactory::Instance(), "screen factory").allPanels.push_back(screen);
}

// Until the main scene builds the gameplay screen and the screens it hands over to, the fixture
// adds them with their builders, over the main scene's own canvases, services and factory.
GamePlayScreen& AttachGameplay(engine::Scene& scene) {
    GameManager& manager = Required(GameManager::GetInstance(), "game manager");
    SceneContext context{
        scene,
        manager,
        Required(manager.audioManager, "audio manager"),
        Required(scene.FindObjectOfType<engine::EventSystem>(true), "event system"),
        Required(scene.FindObjectOfType<engine::Camera>(true), "camera"),
        Required(scene.FindIncludingInactive("cameraObject"), "menu canvas"),
        Required(scene.FindIncludingInactive("mainCanvas"), "HUD canvas"),
        Required(scene.FindIncludingInactive("world"), "world"),
        {},
        {}};
    AttachIfMissing<GamePlayScreen>(scene, context, BuildGamePlayScreen);
    AttachIfMissing<PracticeTricksScreen>(scene, context, BuildPracticeTricksScreen);
    AttachIfMissing<ResultScreen>(scene, context, BuildResultScreen);
    AttachIfMissing<RoutienScreen>(scene, context, BuildRoutienScreen);
    return *scene.FindObjectOfType<GamePlayScreen>(true);
}

}  // namespace

GameplayWorld::GameplayWorld() {
    screen_ = &AttachGameplay(game.scene());
    game.Frames(2);
}

Trick& GameplayWorld::trick(TrickType type) {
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

void GameplayWorld::BalancedFrame() {
    // A small sideways tilt against the lean; the tilt term outweighs the drift.
    game.Tilt(std::clamp(screen().zvalue * 0.01f, -0.05f, 0.05f));
    game.Frames(1);
}

void GameplayWorld::BalanceFor(double seconds) {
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
    game.Tilt(0.0f);
    game.DoExpected();
}

int GameplayWorld::Count(const std::vector<std::string>& clips, std::string_view clip) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

}  // namespace Trickfield
