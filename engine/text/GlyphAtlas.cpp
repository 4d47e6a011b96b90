/*
 * Packs loose distance-field bitmaps into one picture and finds each codepoint's place in it. The
 * picture comes either from Build, which sorts, packs and copies the bitmaps, or from Restore,
 * which adopts one packed earlier; both finish by stamping the pixels. They leave codepoints_ and
 * glyphs_ as parallel arrays in ascending codepoint order, and the binary searches in Contains and
 * Glyph depend on that order. Place goes through Glyph, so an unknown codepoint comes out as the
 * replacement box, scaled like the rest.
 */
#include "engine/text/GlyphAtlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>

namespace engine {

namespace {

constexpr int kGutter = 1;  // empty texels between glyphs, so filtering never reaches a neighbour
constexpr int kSmallestSide = 64;
// Build stops growing the picture past this side, and Restore refuses anything larger.
constexpr int kLargestSide = 4096;

// The signed distance from a point to a box outline `stroke` thick drawn inside a w x h
// rectangle whose lower-left corner is the origin; negative inside the stroke.
float DistanceToOutline(glm::vec2 p, glm::vec2 size, float stroke) {
    // Each is 0 while p lies between the two sides on that axis. Outside near a corner both count:
    // p = (-3, -4) is 5 away.
    const float outX = std::max({0.0f, -p.x, p.x - size.x});
    const float outY = std::max({0.0f, -p.y, p.y - size.y});
    if (outX > 0.0f || outY > 0.0f) {
        return std::hypot(outX, outY);
    }
    // From here p is inside the box and `edge` is its depth below the nearest side. With a stroke
    // of 4, depths 1 and 3 both give -1, and depth 6 gives 2, which is the hollow middle.
    const float edge = std::min({p.x, size.x - p.x, p.y, size.y - p.y});
    return edge <= stroke ? -std::min(edge, stroke - edge) : edge - stroke;
}

// FNV-1a over the size and the pixels; never 0, which stands for "not built".
unsigned Stamp(const std::vector<std::uint8_t>& pixels, int width, int height) {
    std::uint32_t hash = 2166136261u;
    auto add = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    // The sides go in first, so the same bytes arranged as 64 x 128 and as 128 x 64 are hashed as
    // different input.
    for (const int side : {width, height}) {
        for (int shift = 0; shift < 32; shift += 8) {
            add(static_cast<std::uint8_t>(static_cast<std::uint32_t>(side) >> shift));
        }
    }
    for (const std::uint8_t byte : pixels) {
        add(byte);
    }
    return hash == 0 ? 1u : hash;
}

// The smallest power-of-two square, from 64 up, with at least this area: 5000 texels exceed 64 x
// 64 = 4096, so the side is 128. Packing wastes some room, so this is only where Build starts
// trying, and the side stops at kLargestSide even when the area is larger.
int SideFor(long area) {
    int side = kSmallestSide;
    while (static_cast<long>(side) * side < area && side < kLargestSide) {
        side *= 2;
    }
    return side;
}

}  // namespace

float GlyphAtlas::valuePerPixel() const {
    return static_cast<float>(field_.edge) / static_cast<float>(std::max(field_.spread, 1)) /
           255.0f;
}

GlyphBitmap GlyphAtlas::ReplacementBox(const DistanceField& field, glm::vec2 size, float left,
                                       float stroke) {
    const float base = field.baseSize;
    const glm::vec2 ink = size * base;
    const int pad = field.spread;
    GlyphBitmap box;
    // Ink of fractional size is rounded up, then padded on both sides: 20.4 pixels with a spread
    // of 5 take 21 + 10 = 31 texels. The padding is as wide as the field needs to fall from the
    // edge value to 0.
    box.width = static_cast<int>(std::ceil(ink.x)) + 2 * pad;
    box.height = static_cast<int>(std::ceil(ink.y)) + 2 * pad;
    // The bitmap starts `pad` before the ink on both axes, so the ink itself stands on the
    // baseline, `left` from the pen.
    box.offset = {left * base - static_cast<float>(pad), -static_cast<float>(pad)};
    box.pixels.resize(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height));
    const float perPixel =
        static_cast<float>(field.edge) / static_cast<float>(std::max(field.spread, 1));
    for (int row = 0; row < box.height; ++row) {
        for (int column = 0; column < box.width; ++column) {
            // The texel's centre, from the ink's lower-left corner, y up.
            const glm::vec2 p{
                static_cast<float>(column) + 0.5f - static_cast<float>(pad),
                static_cast<float>(box.height - row) - 0.5f - static_cast<float>(pad)};
            // With an edge of 128 and a spread of 5, a texel on the outline gets 128, one 2 pixels
            // outside gets 76.8, stored as 77, and one 5 pixels outside gets 0.
            const float value = static_cast<float>(field.edge) -
                                DistanceToOutline(p, ink, stroke * base) * perPixel;
            box.pixels[static_cast<std::size_t>(row * box.width + column)] =
                static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
        }
    }
    return box;
}

bool GlyphAtlas::Build(std::span<const GlyphBitmap> glyphs, const GlyphBitmap& replacement) {
    // Every distinct codepoint once, in order, then the box last.
    std::vector<const GlyphBitmap*> sources;
    sources.reserve(glyphs.size() + 1);
    for (const GlyphBitmap& glyph : glyphs) {
        sources.push_back(&glyph);
    }
    // The order is what later lookups search by. Being stable, the sort leaves duplicates in the
    // order given, so the first glyph passed for a codepoint is the one that stays.
    std::stable_sort(
        sources.begin(), sources.end(),
        [](const GlyphBitmap* a, const GlyphBitmap* b) { return a->codepoint < b->codepoint; });
    sources.erase(std::unique(sources.begin(), sources.end(),
                              [](const GlyphBitmap* a, const GlyphBitmap* b) {
                                  return a->codepoint == b->codepoint;
                              }),
                  sources.end());
    // Added after sorting and removing duplicates, so its codepoint 0 cannot displace a real glyph
    // with that codepoint, and its place at the end is known.
    sources.push_back(&replacement);

    std::vector<stbrp_rect> rects;
    long area = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const GlyphBitmap& glyph = *sources[i];
        if (glyph.width > 0 && glyph.height > 0) {
            stbrp_rect rect{};
            // Glyphs without pixels get no rectangle, so a rectangle's index differs from its
            // glyph's; the id leads back to `sources`.
            rect.id = static_cast<int>(i);
            rect.w = glyph.width + kGutter;
            rect.h = glyph.height + kGutter;
            area += static_cast<long>(rect.w) * rect.h;
            rects.push_back(rect);
        }
    }

    int width = SideFor(area);
    int height = width;
    bool packed = false;
    // A failed try doubles the width, the next one the height: 64 x 64, 128 x 64, 128 x 128 and so
    // on, up to 4096 x 4096.
    while (!packed && width <= kLargestSide) {
        // One node per texel of width lets stb_rect_pack work with exact widths instead of
        // rounding them.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
        stbrp_context context;
        stbrp_init_target(&context, width, height, nodes.data(), width);
        packed = stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
        if (!packed) {
            if (width == height) {
                width *= 2;
            } else {
                height *= 2;
            }
        }
    }
    if (!packed) {
        Build({}, replacement);
        return false;
    }

    width_ = width;
    height_ = height;
    // 0 is the farthest outside value, so gutters and unused room hold no ink.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::vector<AtlasGlyph> placed(sources.size());
    // Empty glyphs keep their offset too; their width and height stay 0, which makes them empty().
    for (std::size_t i = 0; i < sources.size(); ++i) {
        placed[i].offset = sources[i]->offset;
    }
    for (const stbrp_rect& rect : rects) {
        const GlyphBitmap& glyph = *sources[static_cast<std::size_t>(rect.id)];
        AtlasGlyph& target = placed[static_cast<std::size_t>(rect.id)];
        target.x = rect.x;
        target.y = rect.y;
        // The size without the gutter, so the quad and its UVs leave the empty texels out.
        target.width = glyph.width;
        target.height = glyph.height;
        // The bitmap's top row goes highest: the atlas counts rows from the bottom.
        for (int row = 0; row < glyph.height; ++row) {
            // With rect.y = 10 and a height of 4, bitmap row 0 lands on atlas row 13 and row 3 on
            // row 10.
            const int atlasRow = rect.y + glyph.height - 1 - row;
            std::copy_n(glyph.pixels.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width,
                        glyph.width,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(atlasRow) * width + rect.x);
        }
    }
    replacement_ = placed.back();
    placed.pop_back();
    glyphs_ = std::move(placed);
    codepoints_.clear();
    // Stops before the last source, the box, so that codepoints_ stays as long as glyphs_.
    for (std::size_t i = 0; i + 1 < sources.size(); ++i) {
        codepoints_.push_back(sources[i]->codepoint);
    }
    version_ = Stamp(pixels_, width_, height_);
    return true;
}

// Checks everything before it moves anything, so a refusal leaves this atlas as it was. The
// distance field is not among the parts: it has to be given to the constructor.
bool GlyphAtlas::Restore(int width, int height, std::vector<std::uint8_t> pixels,
                         std::vector<char32_t> codepoints, std::vector<AtlasGlyph> glyphs,
                         AtlasGlyph replacement) {
    // Compares with what is left after x and y rather than adding, since x + width could overflow
    // with numbers from a damaged file.
    const auto inside = [width, height](const AtlasGlyph& glyph) {
        return glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0 &&
               glyph.width <= width - glyph.x && glyph.height <= height - glyph.y;
    };
    // The search looks for a neighbouring pair that does not rise, so a repeated codepoint is
    // refused as well as a falling one.
    const bool fits =
        width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
        pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) &&
        codepoints.size() == glyphs.size() &&
        std::adjacent_find(codepoints.begin(), codepoints.end(), std::greater_equal<>()) ==
            codepoints.end() &&
        std::all_of(glyphs.begin(), glyphs.end(), inside) && inside(replacement);
    if (!fits) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    codepoints_ = std::move(codepoints);
    glyphs_ = std::move(glyphs);
    replacement_ = replacement;
    version_ = Stamp(pixels_, width_, height_);
    return true;
}

bool GlyphAtlas::Contains(char32_t codepoint) const {
    return std::binary_search(codepoints_.begin(), codepoints_.end(), codepoint);
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint) const {
    const auto it = std::lower_bound(codepoints_.begin(), codepoints_.end(), codepoint);
    // The search gives the first codepoint not below the one asked for, which may be another: with
    // 65 and 67 stored, 66 lands on 67.
    if (it == codepoints_.end() || *it != codepoint) {
        return replacement_;
    }
    return glyphs_[static_cast<std::size_t>(it - codepoints_.begin())];
}

GlyphPlacement GlyphAtlas::Place(char32_t codepoint, float fontSize) const {
    const AtlasGlyph& glyph = Glyph(codepoint);
    GlyphPlacement placement;
    if (glyph.empty() || width_ == 0 || height_ == 0) {
        return placement;
    }
    // At a base size of 40, a font size of 20 scales by 0.5, so a glyph 30 texels wide draws 15
    // units wide.
    const float scale = fontSize / field_.baseSize;
    placement.offset = glyph.offset * scale;
    placement.size =
        glm::vec2(static_cast<float>(glyph.width), static_cast<float>(glyph.height)) * scale;
    const glm::vec2 atlasSize{static_cast<float>(width_), static_cast<float>(height_)};
    // UVs lie on texel borders, not centres: x = 16 and a width of 32 in an atlas 128 wide run
    // from 0.125 to 0.375.
    placement.uvMin =
        glm::vec2(static_cast<float>(glyph.x), static_cast<float>(glyph.y)) / atlasSize;
    placement.uvMax = glm::vec2(static_cast<float>(glyph.x + glyph.width),
                                static_cast<float>(glyph.y + glyph.height)) /
                      atlasSize;
    return placement;
}

}  // namespace engine
