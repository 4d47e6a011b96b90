#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/GlyphAtlas.h"

namespace engine {

// A font's glyph atlas kept in a file beside the font, so that a start does not have to draw
// every distance field again: the build makes it (engine/text/atlasmaker) from the font it
// bundles. The file names the font it was made from by a fingerprint of its bytes; an atlas
// made from any other font file is refused, and the font then draws its own.
//
// Layout, little-endian: the 8-byte tag "HSATLAS1", the font's fingerprint (u64), the distance
// field (base size f32, spread i32, edge u32), the picture's width and height (i32), the glyph
// count (u32), the replacement box and then every glyph (codepoint u32, x, y, width, height
// i32, offset x and y f32; the box's codepoint is 0), and the pixels, bottom row first.
class GlyphAtlasFile {
public:
    // The file's content for an atlas made from the font in `fontBytes`.
    static std::string Write(const GlyphAtlas& atlas, std::string_view fontBytes);

    struct Reading {
        std::optional<GlyphAtlas> atlas;
        std::string problem;  // why there is none
    };
    // The atlas a file holds, if it is whole and was made from the font in `fontBytes`.
    static Reading Read(std::string_view file, std::string_view fontBytes);

    // FNV-1a, 64 bits, over the font file.
    static std::uint64_t Fingerprint(std::string_view fontBytes);
};

}  // namespace engine
