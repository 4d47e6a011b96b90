#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/GlyphBitmap.h"

namespace engine {

// Where one glyph lies in its atlas.
struct AtlasGlyph {
    // The glyph's texels: (x, y) is its lower-left one, rows counted from the atlas's bottom
    // row, which is the first row of pixels().
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The lower-left corner of the glyph's quad from the pen on the baseline, in pixels of the
    // base size, y up.
    glm::vec2 offset{0.0f};

    bool empty() const { return width == 0 || height == 0; }
};

// A glyph at one font size: the quad to draw, relative to the pen on the baseline (y up, in the
// units of the font size), and the part of the atlas to draw on it.
struct GlyphPlacement {
    glm::vec2 offset{0.0f};  // the quad's lower-left corner
    glm::vec2 size{0.0f};
    glm::vec2 uvMin{0.0f};  // at the quad's lower-left corner
    glm::vec2 uvMax{0.0f};  // at its upper-right corner

    bool empty() const { return !(size.x > 0.0f && size.y > 0.0f); }
};

// The glyphs of a font packed into one single-channel picture, for drawing. Each glyph is a
// signed distance field drawn once at the base size, so one atlas serves every font size: the
// value is `edgeValue()` on the outline, rises inside the ink and falls outside it by
// `valuePerPixel()` per pixel of the base size. A renderer draws a glyph at `s` screen pixels
// per base-size pixel (font size x canvas scale / base size) with an edge about
// valuePerPixel() / s wide around edgeValue().
//
// Plain data for a renderer: pixels() is width() x height() bytes (R8), the bottom row first
// (y up, like the UI and GL), to be uploaded as it is and sampled with the placements' UVs
// (u = x / width, v = y / height, v = 0 at the bottom). version() is a stamp of the pixels: it
// changes whenever they do, and atlases with other pixels have another one, so a renderer
// uploads again when it changes. Every codepoint not in the atlas draws as the replacement box,
// so a missing glyph stays visible.
class GlyphAtlas {
public:
    struct DistanceField {
        float baseSize = 40.0f;  // pixels per em
        int spread = 5;          // pixels around the ink that the field reaches
        std::uint8_t edge = 128;
    };

    GlyphAtlas() = default;
    explicit GlyphAtlas(DistanceField field) : field_(field) {}

    // A hollow box as a glyph (its own codepoint is 0), for what the font cannot show. The
    // sizes are fractions of the em; the box stands on the baseline, `left` from the pen.
    static GlyphBitmap ReplacementBox(const DistanceField& field, glm::vec2 size, float left,
                                      float stroke);

    // Packs the glyphs and the replacement box into a new picture, replacing what was there.
    // Glyphs without pixels are kept as empty ones: known, but nothing to draw. Returns false
    // (and keeps nothing but the box) only if they cannot fit the largest picture there is.
    bool Build(std::span<const GlyphBitmap> glyphs, const GlyphBitmap& replacement);
    // Takes a picture built before (GlyphAtlasFile keeps them) with the glyphs' places in it:
    // codepoints ascending, one glyph each. Returns false, keeping nothing, when the parts do not
    // fit together (pixels of another size, codepoints out of order, a glyph outside the picture).
    bool Restore(int width, int height, std::vector<std::uint8_t> pixels,
                 std::vector<char32_t> codepoints, std::vector<AtlasGlyph> glyphs,
                 AtlasGlyph replacement);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    unsigned version() const { return version_; }

    const DistanceField& field() const { return field_; }
    float baseSize() const { return field_.baseSize; }
    float spread() const { return static_cast<float>(field_.spread); }
    // How far a glyph's quad reaches past its ink on every side at a font size: the distance
    // field's margin. The ink is the quad shrunk by this much.
    float Margin(float fontSize) const {
        return static_cast<float>(field_.spread) * fontSize / field_.baseSize;
    }
    float edgeValue() const { return static_cast<float>(field_.edge) / 255.0f; }
    float valuePerPixel() const;

    // Whether the codepoint has a glyph of its own (perhaps an empty one).
    bool Contains(char32_t codepoint) const;
    // The codepoint's glyph, or the replacement box.
    const AtlasGlyph& Glyph(char32_t codepoint) const;
    const AtlasGlyph& replacement() const { return replacement_; }
    // The glyph to draw for a codepoint at a font size.
    GlyphPlacement Place(char32_t codepoint, float fontSize) const;

    // The codepoints with a glyph of their own, ascending, and their glyphs in the same order.
    std::span<const char32_t> codepoints() const { return codepoints_; }
    std::span<const AtlasGlyph> glyphs() const { return glyphs_; }

private:
    DistanceField field_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 0;
    std::vector<char32_t> codepoints_;
    std::vector<AtlasGlyph> glyphs_;
    AtlasGlyph replacement_;
};

}  // namespace engine
