#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Reads `count` bytes (at most 8) starting at `at`, least significant first, as the RIFF and Ogg
// headers store their numbers. The caller has checked that the bytes are there.
inline std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace engine
