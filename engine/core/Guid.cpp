/*
 * Formats four 32-bit random words as the text of a version 4 GUID. Both NewGuid overloads only
 * gather the words, from the system's entropy device or from the caller's generator, and share one
 * formatter that fixes the version and variant bits.
 */
#include "engine/core/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace engine {

namespace {

std::string FormatGuid(std::array<std::uint32_t, 4> words) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Words are unpacked low byte first by shifting, so 0x11223344 gives 44 33 22 11 whatever
        // the machine's byte order.
        bytes[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

std::string NewGuid() {
    // Straight from the entropy source: a generator seeded with 32 bits could only ever produce
    // 2^32 different GUIDs.
    std::random_device device;
    return FormatGuid({device(), device(), device(), device()});
}

std::string NewGuid(Random& random) {
    // A braced list is evaluated left to right, so a given seed always yields the same GUID.
    return FormatGuid(
        {random.NextUInt32(), random.NextUInt32(), random.NextUInt32(), random.NextUInt32()});
}

}  // namespace engine
