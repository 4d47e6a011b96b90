#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"

namespace engine {

// Writes the frame as an opaque RGB PNG, top row first as picture viewers expect. Alpha is
// dropped: a frame on the screen is opaque whatever the blending left in the alpha channel.
// False, with a log line naming the file, when the frame is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& file, const FramePixels& frame, Log& log);

// Encodes the picture as a PNG file's bytes, RGBA when `withAlpha` (a sprite), else RGB (a
// frame). False when the picture is empty or does not match its size.
bool EncodePng(const FramePixels& picture, bool withAlpha, std::vector<std::uint8_t>& png);

}  // namespace engine
