#include "engine/text/TrueTypeFontLoader.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/WholeFile.h"
#include "engine/text/GlyphAtlasFile.h"

namespace engine {

namespace {

// The atlas the build made for a font lies beside it, under the font's name with this ending.
std::string ReadAtlasBesideFont(const std::filesystem::path& font) {
    std::filesystem::path atlas = font;
    atlas.replace_extension(TrueTypeFont::kAtlasExtension);
    std::error_code error;
    std::string bytes;
    if (!std::filesystem::is_regular_file(atlas, error) || !ReadWholeFile(atlas, bytes)) {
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
