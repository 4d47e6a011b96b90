#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective camera looking along its transform's forward axis. Cameras are drawn in order
// of `depth`, each clearing the screen first when `clears` is set; a camera that does not draw
// the world shows only the canvases that name it.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.1f, 0.1f, 0.12f, 1.0f};
    bool clears = true;
    bool drawsWorld = true;
    int depth = 0;

    // The world point seen at a screen position (pixels, origin bottom-left) at `distance`
    // units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screenPosition, float distance) const;
    // The screen position (pixels) of a world point, and its distance along the view axis in z.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;

    // From the world to the camera's space (looking down its negative z), and from there to
    // clip space for a screen of the given aspect (width / height).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
