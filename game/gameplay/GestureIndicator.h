#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Trickfield {

// The practice hint objects: a container and one child per kind of hint.
struct GestureIndicator {
    engine::SceneObject* mainParent = nullptr;
    engine::SceneObject* directionSwipe = nullptr;  // turned to the swipe's direction
    engine::SceneObject* circleSwipe = nullptr;
    engine::SceneObject* shake = nullptr;
    engine::SceneObject* tap = nullptr;
};

}  // namespace Trickfield
