#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace Trickfield {

// The start-up scene: the splash with the version text, the loading panel with its bar, and the
// LoadingScene component with its start-up sound, which loads "MainScene".
void BuildLoadingScene(engine::Scene& scene);

}  // namespace Trickfield
