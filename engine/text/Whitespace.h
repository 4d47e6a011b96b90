#pragma once

namespace engine {

// The characters a line may break at. They take room but draw nothing.
inline bool IsWhitespace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000;
}

}  // namespace engine
