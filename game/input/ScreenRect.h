#pragma once

#include <glm/vec2.hpp>

namespace Trickfield {

// A rectangle in screen pixels, origin bottom-left, y up. An empty rectangle contains nothing.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

}  // namespace Trickfield
