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
