#pragma once

#include <vector>

namespace engine {
class Camera;
class EventSystem;
class Scene;
class SceneObject;
}  // namespace engine

namespace Trickfield {

class AudioManager;
class GameManager;
class PopupBase;
class ScreenBase;

// What the main scene's builder hands to each screen's and popup's builder function: the scene,
// the objects every panel hangs under or talks to, and the lists the two factories are given
// once every panel is built (in the order the builders append to them).
struct SceneContext {
    engine::Scene& scene;
    GameManager& gameManager;
    AudioManager& audioManager;
    engine::EventSystem& eventSystem;
    engine::Camera& camera;           // the 3D view of the ring
    engine::SceneObject& menuCanvas;  // the camera canvas: menu screens and popups
    engine::SceneObject& hudCanvas;   // the normal canvas: the gameplay HUD
    engine::SceneObject& world;       // the 3D ring: horse, rider, props
    std::vector<ScreenBase*> screens;
    std::vector<PopupBase*> popups;
};

}  // namespace Trickfield
