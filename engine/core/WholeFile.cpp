#include "engine/core/WholeFile.h"

#include <cstddef>
#include <fstream>

namespace engine {

// One read of the whole file: every engine start loads every clip, sprite and table, and a
// byte-at-a-time stream read made that the slowest part of a start.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in.is_open()) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    return !in.bad() && in.gcount() == size;
}

}  // namespace engine
