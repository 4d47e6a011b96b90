/*
 * Hands the loader two pairs of scene name and builder function; the functions are passed, not
 * called, so nothing is built here.
 */
#include "game/scenes/GameScenes.h"

#include "engine/runtime/SceneLoader.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/scenes/MainScene.h"

namespace Trickfield {

void RegisterGameScenes(engine::SceneLoader& loader) {
    loader.Register(kStartUpSceneName, BuildLoadingScene);
    loader.Register(kMainSceneName, BuildMainScene);
}

}  // namespace Trickfield
