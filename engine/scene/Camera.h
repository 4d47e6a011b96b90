#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A perspective camera looking along its transform's forward axis.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The world point seen at a screen position (pixels, origin bottom-left) at `distance`
    // units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screenPosition, float distance) const;
    // The screen position (pixels) of a world point, and its distance along the view axis in z.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
};

}  // namespace engine
