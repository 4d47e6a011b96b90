#pragma once

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/RectTransform.h"

namespace engine::UIPlacementMath {

// The turn of a UI object in the screen's plane (its rotation about z; counter-clockwise).
inline float TurnAngle(const RectTransform& rect) {
    const auto& q = rect.localRotation;
    return 2.0f * std::atan2(q.z, q.w);
}

inline glm::mat2 Turn(const RectTransform& rect) {
    const float angle = TurnAngle(rect);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return glm::mat2(c, s, -s, c);
}

// A rectangle of layout space taken to the screen by `m * p + b`: drawn as a rectangle of the
// scaled size around the mapped centre, turned by the map's angle.
inline void Write(const glm::mat2& m, const glm::vec2& b, const glm::vec2& min,
                  const glm::vec2& max, float canvasScale, RectTransform::Placement& placement) {
    const glm::vec2 centre = m * ((min + max) * 0.5f) + b;
    const glm::vec2 scale{std::hypot(m[0][0], m[0][1]), std::hypot(m[1][0], m[1][1])};
    const glm::vec2 half = (max - min) * scale * 0.5f;
    placement.min = centre - glm::abs(half);
    placement.max = centre + glm::abs(half);
    placement.scale = scale * canvasScale;
    placement.rotation = std::atan2(m[0][1], m[0][0]);
}

}  // namespace engine::UIPlacementMath
