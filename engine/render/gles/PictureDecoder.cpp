#include "engine/render/gles/PictureDecoder.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb_image.h>

namespace engine {

namespace {

// For a PNG, whether every chunk claims no more bytes than the file holds: stb_image sizes its
// buffer by the claims before it reads, so a few bytes could otherwise ask for gigabytes.
bool ChunksFitTheFile(std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature ||
        std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        return true;  // not a PNG: the other formats are sized by their header alone
    }
    std::size_t at = sizeof kSignature;
    while (bytes.size() - at >= 8) {
        const std::size_t length = (std::size_t{bytes[at]} << 24) |
                                   (std::size_t{bytes[at + 1]} << 16) |
                                   (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
        // Length, type, data and check sum.
        if (bytes.size() - at < 12 || length > bytes.size() - at - 12) {
            error = "the PNG is damaged: a chunk claims " + std::to_string(length) +
                    " bytes that the file does not hold";
            return false;
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + length;
    }
    return true;
}

}  // namespace

bool DecodePicture(std::span<const std::uint8_t> bytes, DecodedPicture& picture,
                   std::string& error) {
    if (bytes.empty()) {
        error = "there are no picture bytes";
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    if (!ChunksFitTheFile(bytes, error)) {
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asked before decoding: a few bytes can claim a picture that needs gigabytes.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels) != 0 &&
        static_cast<long long>(width) * height > kMaxPicturePixels) {
        error = "the picture is too large (" + std::to_string(width) + " x " +
                std::to_string(height) + " pixels)";
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr && *reason != '\0' ? reason : "the picture cannot be decoded";
        return false;
    }
    picture.width = width;
    picture.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    picture.rgba.resize(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // stb_image gives the top row first.
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(height - 1 - y) * row,
                    pixels + static_cast<std::size_t>(y) * row, row);
    }
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
