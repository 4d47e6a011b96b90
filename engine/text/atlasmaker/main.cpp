// Makes the glyph atlas of a font ahead of time, as the game would draw it at start, and writes
// it where the game looks for it: beside the font, with the atlas ending.
//
//     glyphatlas FONT.ttf OUT.atlas

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"
#include "engine/text/GlyphAtlasFile.h"
#include "engine/text/TrueTypeFont.h"

namespace {

// Through a file beside it, so that an interrupted build never leaves half an atlas.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glyphatlas FONT.ttf OUT.atlas\n");
        return 2;
    }
    const std::filesystem::path fontPath = argv[1];
    const std::filesystem::path atlasPath = argv[2];
    std::string fontBytes;
    if (!engine::ReadWholeFile(fontPath, fontBytes)) {
        std::fprintf(stderr, "glyphatlas: cannot read %s\n", fontPath.c_str());
        return 1;
    }
    engine::Log log;
    const auto font = engine::TrueTypeFont::FromBytes(fontPath.stem().string(), fontBytes, log);
    if (font == nullptr) {
        std::fprintf(stderr, "glyphatlas: %s is no font the game can use\n", fontPath.c_str());
        return 1;
    }
    const std::string file = engine::GlyphAtlasFile::Write(font->atlas(), fontBytes);
    std::error_code error;
    std::filesystem::create_directories(atlasPath.parent_path(), error);
    if (!WriteWholeFile(atlasPath, file)) {
        std::fprintf(stderr, "glyphatlas: cannot write %s\n", atlasPath.c_str());
        return 1;
    }
    std::printf("glyphatlas: %zu glyphs in %d x %d, %zu bytes\n", font->atlas().glyphs().size(),
                font->atlas().width(), font->atlas().height(), file.size());
    return 0;
}
