#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One glyph's distance field, drawn at an atlas's base size and waiting to be packed into it.
// A glyph without ink (a space) has no pixels.
struct GlyphBitmap {
    char32_t codepoint = 0;
    int width = 0;
    int height = 0;
    // Where the bitmap's lower-left corner sits from the pen on the baseline, in pixels of the
    // base size, y up.
    glm::vec2 offset{0.0f};
    std::vector<std::uint8_t> pixels;  // width * height values, top row first
};

}  // namespace engine
