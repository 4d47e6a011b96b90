#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "tools/pages/PageCanvas.h"

namespace Trickfield {

// The colours a mark is drawn in, taken from the interface's theme.
struct MarkColours {
    PageColour fill;    // the gesture itself
    PageColour edge;    // a rim that lifts it off busy ground
    PageColour shadow;  // a soft drop below it
    PageColour finger;  // the fingertip
};

// One gesture drawn over a page, as a player would make it. Points are page pixels from the
// top left; `scale` turns them into the canvas's pixels when the canvas is drawn larger.
struct GestureMark {
    enum class Kind { Swipe, Circle, Tap, Shake, Tilt };

    Kind kind = Kind::Tap;
    glm::vec2 at{0.0f};    // where the finger starts, or the middle of the mark
    glm::vec2 to{0.0f};    // a swipe's end
    float radius = 90.0f;  // a circle's size
    float from = 90.0f;    // where round the circle the finger starts, degrees from the right
    bool clockwise = true;
    int side = 1;  // a tilt's side: 1 right, -1 left

    void Draw(PageCanvas& canvas, const MarkColours& colours, float scale) const;
};

// The kind's name in a page description ("swipe", "circle", "tap", "shake", "tilt"); false for
// any other name.
bool ReadMarkKind(const std::string& name, GestureMark::Kind& kind);

}  // namespace Trickfield
