#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A picture. Only its size is read when it is loaded; the encoded file is kept as it is, so a
// drawing backend can decode the pixels when it first needs them and headless runs never do.
struct Sprite {
    std::string name;                     // e.g. "Arabesque"
    std::string path;                     // resource path, e.g. "Thumbnails/Arabesque"
    int width = 0;                        // in pixels
    int height = 0;                       // in pixels
    std::vector<std::uint8_t> fileBytes;  // the PNG file, still encoded
};

}  // namespace engine
