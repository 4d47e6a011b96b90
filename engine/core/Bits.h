#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// A float's bits and back (the browser's standard library has no std::bit_cast yet).
inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatFromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// FNV-1a, 64 bits: a quick, stable fingerprint of some bytes (not a defence against anyone).
inline std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace engine
