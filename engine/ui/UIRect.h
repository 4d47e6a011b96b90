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

    // Where a UI object lies on a screen of this size. A canvas that has no canvas above it
    // fills the screen; every other rectangle is placed in its parent's by anchors and offsets.
    // The content of a scroll view is moved by the view's vertical position: at 1 its top meets
    // the view's top, at 0 its bottom meets the view's bottom (when it is taller than the view).
    // An object without a rect transform covers the whole screen.
    static UIRect OnScreen(const SceneObject& object, const glm::vec2& screenSize);

    // Whether the point shows a part of the object: inside its rectangle and inside the view of
    // every scroll view it scrolls in.
    static bool ShowsPoint(const SceneObject& object, const glm::vec2& screenSize,
                           const glm::vec2& point);
};

}  // namespace engine
