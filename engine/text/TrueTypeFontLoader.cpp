#include "engine/text/TrueTypeFontLoader.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/text/GlyphAtlasFile.h"

namespace engine {

namespace {

// The atlas the build made for a font lies beside it, under the font's name with this ending.
std::string ReadAtlasBesideFont(const std::filesystem::path& font) {
    std::filesystem::path atlas = font;
    atlas.replace_extension(TrueTypeFont::kAtlasExtension);
    std::error_code error;
    if (!std::filesystem::is_regular_file(atlas, error)) {
        return {};
    }
    std::ifstream in(atlas, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        return {};
    }
    return bytes;
}

}  // namespace

std::shared_ptr<TrueTypeFont> ResourceLoader<TrueTypeFont>::Read(const ResourceFile& file,
                                                                 Log& log) {
    const std::string atlas = file.file.empty() ? std::string() : ReadAtlasBesideFont(file.file);
    return TrueTypeFont::FromBytes(file.name, file.bytes, log, atlas);
}

}  // namespace engine
