#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One file found for a resource request, handed to the kind's loader.
struct ResourceFile {
    std::string name;            // last part of the resource path, e.g. "Arabesque"
    std::string path;            // the resource path as asked, e.g. "Thumbnails/Arabesque"
    std::filesystem::path file;  // the file that was found on disk
    std::string bytes;           // its whole content
};

}  // namespace engine
