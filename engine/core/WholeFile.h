#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Reads the whole file into `bytes` in one read; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

}  // namespace engine
