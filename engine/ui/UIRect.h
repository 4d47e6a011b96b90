#pragma once

#include <glm/vec2.hpp>

namespace engine {

class SceneObject;

// A rectangle on the screen in pixels, origin bottom-left, y up. Contains the lower and left
// edges, not the upper and right ones.
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }

    bool operator==(const UIRect&) const = default;

    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    static UIRect Intersect(const UIRect& a, const UIRect& b);

    // Where a UI object lies on a screen of this size, as the frame's layout placed it (see
    // UILayout); an object the last layout did not reach is placed by the same rules on the spot.
    // A canvas that has no canvas above it fills the screen. An object without a rect transform
    // covers the whole screen.
    static UIRect OnScreen(const SceneObject& object, const glm::vec2& screenSize);
    // What clips the object: the screen, cut by every scroll view above it.
    static UIRect ClipOf(const SceneObject& object, const glm::vec2& screenSize);
    // Pixels per canvas unit on each axis at the object (the canvas scale times local scales).
    static glm::vec2 ScaleOf(const SceneObject& object, const glm::vec2& screenSize);

    // Whether the point shows a part of the object: inside its rectangle and inside the view of
    // every scroll view it scrolls in.
    static bool ShowsPoint(const SceneObject& object, const glm::vec2& screenSize,
                           const glm::vec2& point);
};

}  // namespace engine
