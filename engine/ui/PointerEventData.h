#pragma once

#include <glm/vec2.hpp>

namespace engine {

// What the pointer dispatch tells a widget about the finger: where it is now, where it went
// down and how far it moved since the dispatch last spoke to the widget (pixels, origin
// bottom-left, y up), and the screen it is on.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 screenSize{0.0f};
};

}  // namespace engine
