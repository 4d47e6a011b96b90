#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

// What the effects leave for drawing each frame. The effects own these; the draw list points at
// them, so the effects know nothing of drawing.

// One live particle, drawn as a quad facing the camera.
struct DrawParticle {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // world units, edge length
    Color color = Color::White();
    float rotation = 0.0f;  // radians, about the view axis
};

// One point of a trail's centre line, oldest first.
struct DrawTrailPoint {
    glm::vec3 position{0.0f};
    float width = 0.2f;
    Color color = Color::White();
};

}  // namespace engine
