#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A frame read back from the graphics device: RGBA, 8 bits a channel, rows bottom-up (the
// first row is the bottom of the picture, as GL counts).
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The four channels of the pixel at column x, row y counted from the bottom.
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
};

}  // namespace engine
