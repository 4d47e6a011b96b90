#pragma once

namespace engine {
class SceneLoader;
}  // namespace engine

namespace Trickfield {

// Makes every scene of the game loadable by its name.
void RegisterGameScenes(engine::SceneLoader& loader);

}  // namespace Trickfield
