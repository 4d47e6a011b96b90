/*
 * Bundles the scene registration function with the names and builders of the start-up and main
 * scenes into one GameSetup for an app to register.
 */
#include "app/game/HoofstrideGame.h"

#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/scenes/MainScene.h"

namespace sim {

GameSetup HoofstrideGame() {
    GameSetup game;
    game.registerAll = Trickfield::RegisterGameScenes;
    game.startupScene = Trickfield::kStartUpSceneName;
    game.startupBuilder = Trickfield::BuildLoadingScene;
    game.mainScene = Trickfield::kMainSceneName;
    game.mainBuilder = Trickfield::BuildMainScene;
    return game;
}

}  // namespace sim
