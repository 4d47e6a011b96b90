/*
 * Turns a bottom-up RGBA frame into PNG bytes in memory, then puts those bytes in a file. WritePng
 * asks EncodePng for an opaque picture, and EncodePng checks the size, strips alpha when told to
 * and lets stb_image_write hand its output to AppendBytes. Encoding finishes before the file is
 * opened, so a frame without a picture leaves an existing file untouched.
 */
#include "engine/platform/egl/PngWriter.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

std::vector<std::uint8_t> DropAlpha(const FramePixels& frame) {
    const std::size_t count =
        static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    std::vector<std::uint8_t> rgb(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        rgb[i * 3 + 0] = frame.rgba[i * 4 + 0];
        rgb[i * 3 + 1] = frame.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = frame.rgba[i * 4 + 2];
    }
    return rgb;
}

}  // namespace

bool EncodePng(const FramePixels& picture, bool withAlpha, std::vector<std::uint8_t>& png) {
    const std::size_t expected =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    // This check must come before DropAlpha, which indexes by width and height alone. A 2 by 3
    // picture needs exactly 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected) {
        return false;
    }
    const std::vector<std::uint8_t> rgb =
        withAlpha ? std::vector<std::uint8_t>{} : DropAlpha(picture);
    const int channels = withAlpha ? 4 : 3;
    png.clear();
    // Our rows run bottom-up; a PNG's run top-down.
    stbi_flip_vertically_on_write(1);
    const int written = stbi_write_png_to_func(
        AppendBytes, &png, picture.width, picture.height, channels,
        withAlpha ? picture.rgba.data() : rgb.data(), picture.width * channels);
    // The buffer was cleared above, so bytes in it now can only come from this encoding.
    return written != 0 && !png.empty();
}

bool WritePng(const std::filesystem::path& file, const FramePixels& frame, Log& log) {
    std::vector<std::uint8_t> encoded;
    if (!EncodePng(frame, false, encoded)) {
        log.Error("Cannot write " + file.string() + ": the frame holds no picture.");
        return false;
    }
    // A failure to create the directory is not reported here; it shows up as a stream that fails
    // to open.
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()),
              static_cast<std::streamsize>(encoded.size()));
    // Closing flushes the buffered bytes, so the test below also catches a write that fails only
    // at the end.
    out.close();
    if (!out) {
        log.Error("Cannot write " + file.string() + ": the file could not be written.");
        return false;
    }
    return true;
}

}  // namespace engine
