/*
 * Reads a picture's size from the front of a PNG file and keeps the file's bytes undecoded. Read
 * passes the bytes to ReadPngSize, which picks the header numbers out with BigEndian32 and returns
 * nothing when the header does not fit. Read then logs a warning and returns null. The CRC and the
 * pixel data are not checked here.
 */
#include "engine/resources/SpriteLoader.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast keeps bytes of 128 and up from being sign-extended; 00 00 01 2C gives 1 * 256 +
        // 44 = 300.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

struct PngSize {
    int width;
    int height;
};

// A PNG starts with its signature and then the IHDR chunk: length 13, "IHDR", width, height
// (big-endian, 1 .. 2^31 - 1), five more header bytes and the chunk's CRC.
std::optional<PngSize> ReadPngSize(std::string_view bytes) {
    // 33 bytes; the size is tested first, so the reads below stay in bounds.
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    if (bytes.size() < kHeaderEnd || bytes.substr(0, 8) != kPngSignature ||
        BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    constexpr auto kLargest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    // Compared while still unsigned, since a larger value would not fit the int fields.
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return std::nullopt;
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::shared_ptr<Sprite> ResourceLoader<Sprite>::Read(const ResourceFile& file, Log& log) {
    const auto size = ReadPngSize(file.bytes);
    if (!size) {
        log.Warning("Sprite \"" + file.path + "\": " + file.file.string() +
                    " is not a readable PNG picture.");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = file.name;
    sprite->path = file.path;
    sprite->width = size->width;
    sprite->height = size->height;
    sprite->fileBytes.assign(file.bytes.begin(), file.bytes.end());
    return sprite;
}

}  // namespace engine
