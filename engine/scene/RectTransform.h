#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/Transform.h"

namespace engine {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent's size) and a pivot. `offsetMin` and `offsetMax` are the distances of
// the rectangle's lower-left and upper-right corners from their anchors.
class RectTransform : public Transform {
public:
    using Transform::Transform;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    // A panel's frame: its own rectangle fills its parent as usual (its background reaches every
    // edge of the screen), but its children are laid out in the part of it that lies inside the
    // screen's safe area, clear of a notch, the status bar and the home bar.
    bool framesSafeArea = false;
    // A background or a shade under a safe-area frame: laid out in the frame's whole rectangle.
    bool ignoresSafeArea = false;

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    // Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(const glm::vec2& value);
    // Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(const glm::vec2& value);

    // Lower-left corner and size of the rectangle in its parent's rectangle space, given the
    // parent's size (the root's parent is the screen).
    glm::vec2 SizeIn(const glm::vec2& parentSize) const;

    // Where the frame's UI layout put the rectangle on the screen, in pixels (origin bottom-left),
    // what clips it, how many pixels one canvas unit takes on each axis, and how far it is turned
    // about its centre (radians, counter-clockwise; min and max are then the rectangle before the
    // turn). Valid while `stamp` equals the scene's layout stamp; the layout writes it once per
    // frame.
    struct Placement {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 clipMin{0.0f};
        glm::vec2 clipMax{0.0f};
        glm::vec2 scale{1.0f};
        float rotation = 0.0f;
        std::uint64_t stamp = 0;
    };
    Placement placement;
};

}  // namespace engine
