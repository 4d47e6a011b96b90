#pragma once

namespace engine {
class Scene;
class SceneLoader;
}  // namespace engine

namespace Trickfield {

// The scene names the game knows.
inline constexpr const char* kMainSceneName = "MainScene";
inline constexpr const char* kStartUpSceneName = "LoadingScene";

// Builds the main scene: the game manager and the services every screen uses, the 3D ring, the
// two canvases, every screen and popup, and the two factories that switch them.
void BuildMainScene(engine::Scene& scene);

}  // namespace Trickfield
