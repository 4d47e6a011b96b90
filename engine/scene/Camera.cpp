/*
 * Converts between screen and world positions for a perspective camera and builds its drawing
 * matrices. The conversions and ProjectionMatrix treat fieldOfView as the vertical angle in
 * degrees, and they agree only when the aspect passed in matches the input's screen size. The
 * camera is registered with its scene as a drawable from Awake until OnDestroy.
 */
#include "engine/scene/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// `distance` is measured along forward, not along the slanted ray. With a 60 degree view, distance
// 10 and a 1920 by 1080 screen, halfHeight is 5.77 and halfWidth 10.26; x = 1440 gives nx = 0.5,
// so the point lies 5.13 to the right.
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
    // Callers must check z for points level with or behind the camera, since x and y of 0 also
    // name a screen corner.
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

namespace engine {

void Camera::Awake() {
    gameObject().scene().AddDrawable(*this);
}

void Camera::OnDestroy() {
    gameObject().scene().RemoveDrawable(*this);
}

glm::mat4 Camera::ViewMatrix() const {
    // The scene's axes are left-handed (x right, y up, z forward); the camera space drawing
    // expects looks down its negative z, so forward becomes -z. That mirrors handedness, which
    // flips the winding of triangles: drawing must not cull by winding.
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    const glm::vec3 right = t.right();
    const glm::vec3 up = t.up();
    const glm::vec3 back = -t.forward();
    glm::mat4 view(1.0f);
    // glm indexes the column first, so the axes fill rows and the fourth column moves the eye to
    // the origin. An unrotated eye at z = -10 gets view[3][2] = -10, which puts the world origin
    // 10 ahead.
    view[0][0] = right.x;
    view[1][0] = right.y;
    view[2][0] = right.z;
    view[0][1] = up.x;
    view[1][1] = up.y;
    view[2][1] = up.z;
    view[0][2] = back.x;
    view[1][2] = back.y;
    view[2][2] = back.z;
    view[3][0] = -glm::dot(right, eye);
    view[3][1] = -glm::dot(up, eye);
    view[3][2] = -glm::dot(back, eye);
    return view;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // An aspect of 0 or less falls back to 1, because the projection divides by it.
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip,
                            farClip);
}

}  // namespace engine
