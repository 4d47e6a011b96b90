#include "engine/scene/Camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

namespace engine {

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& screenPosition, float distance) const {
    const float width = static_cast<float>(input().screenWidth());
    const float height = static_cast<float>(input().screenHeight());
    const float halfHeight = distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfWidth = height > 0.0f ? halfHeight * width / height : halfHeight;
    const float nx = width > 0.0f ? screenPosition.x / width * 2.0f - 1.0f : 0.0f;
    const float ny = height > 0.0f ? screenPosition.y / height * 2.0f - 1.0f : 0.0f;
    const Transform& t = transform();
    return t.position() + t.forward() * distance + t.right() * (nx * halfWidth) +
           t.up() * (ny * halfHeight);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const Transform& t = transform();
    const glm::vec3 offset = worldPoint - t.position();
    const float depth = glm::dot(offset, t.forward());
    const float width = static_cast<float>(input().screenWidth());
    const float height = static_cast<float>(input().screenHeight());
    if (depth <= 0.0f || height <= 0.0f) {
        return {0.0f, 0.0f, depth};
    }
    const float halfHeight = depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * width / height;
    const float nx = glm::dot(offset, t.right()) / halfWidth;
    const float ny = glm::dot(offset, t.up()) / halfHeight;
    return {(nx + 1.0f) * 0.5f * width, (ny + 1.0f) * 0.5f * height, depth};
}

}  // namespace engine
