#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// A colour as the four normalised bytes the vertex streams carry, each channel clamped to 0..1.
inline std::uint8_t ToColorByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

inline std::array<std::uint8_t, 4> ToColorBytes(const Color& color) {
    return {ToColorByte(color.r), ToColorByte(color.g), ToColorByte(color.b), ToColorByte(color.a)};
}

}  // namespace engine
