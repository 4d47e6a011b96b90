#pragma once

namespace engine {

// A rectangle in GUI coordinates: pixels from the top-left corner of the screen, y down.
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const GuiRect&) const = default;

    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

}  // namespace engine
