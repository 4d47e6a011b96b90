/*
 * Checks the glyph atlas through what it exposes: its texel bytes, glyph rectangles, version and
 * placements. The first four tests share the one font that Quicksand() loads and only read its
 * atlas; the last builds a small atlas by hand from bitmaps whose bytes are known. Two conventions
 * run through the texel checks: y counts rows from the bottom, and a byte above the distance
 * field's edge value is ink while one below it is outside the outline.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QuicksandFont.h"
#include "engine/core/Paths.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/Whitespace.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: with a at x 0, width
// 4, and b at x 4, the test 4 < 4 fails. A rectangle of no size lying inside another would still
// count, which is why the caller keeps empty glyphs off its list.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// One byte per texel, row after row, with row 0 first. There is no bounds check, so x and y have
// to come from a glyph's rectangle inside the atlas.
std::uint8_t Texel(const GlyphAtlas& atlas, int x, int y) {
    return atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)];
}

std::string Name(char32_t codepoint) {
    return "U+" + std::to_string(static_cast<unsigned>(codepoint));
}

TEST(GlyphAtlasTest, EveryPrebuiltGlyphOfTheFontSitsInsideTheAtlasWithoutOverlaps) {
    const auto font = Quicksand();
    ASSERT_NE(font, nullptr);
    const GlyphAtlas& atlas = font->atlas();
    ASSERT_GT(atlas.version(), 0u);
    ASSERT_EQ(atlas.pixels().size(),
              static_cast<std::size_t>(atlas.width()) * static_cast<std::size_t>(atlas.height()));

    // Starting the list with the replacement box holds it to the same bounds and overlap checks as
    // the letters; in a failure message it is index 0.
    std::vector<AtlasGlyph> drawn{atlas.replacement()};
    for (const char32_t codepoint : TrueTypeFont::PrebuiltCharacters()) {
        SCOPED_TRACE(Name(codepoint));
        // A character the font lacks is no failure as long as the atlas lacks it too; it is then
        // skipped, because Glyph() would hand back the box and that would overlap itself in the
        // list.
        ASSERT_EQ(atlas.Contains(codepoint), font->HasGlyph(codepoint));
        if (!atlas.Contains(codepoint)) {
            continue;
        }
        const AtlasGlyph& glyph = atlas.Glyph(codepoint);
        if (codepoint == U' ' || codepoint == 0xA0) {
            EXPECT_TRUE(glyph.empty()) << "a space has nothing to draw";
        } else {
            EXPECT_FALSE(glyph.empty()) << "a letter the font left empty draws as the box";
        }
        if (!glyph.empty()) {
            drawn.push_back(glyph);
        }
    }
    // ASCII has 94 printable characters besides the space, and the upper half of Latin-1 has 95
    // besides the no-break space. With the box that makes 190, so the bound leaves room for a few
    // the font may not have.
    EXPECT_GT(drawn.size(), 180u) << "printable ASCII and Latin-1 at the least";
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const AtlasGlyph& glyph = drawn[i];
        EXPECT_GE(glyph.x, 0);
        EXPECT_GE(glyph.y, 0);
        EXPECT_LE(glyph.x + glyph.width, atlas.width());
        EXPECT_LE(glyph.y + glyph.height, atlas.height());
        // Starting at i + 1 compares each pair once and no glyph with itself.
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            EXPECT_FALSE(Overlap(glyph, drawn[j])) << i << " and " << j;
        }
    }
}

TEST(GlyphAtlasTest, TheGamesOwnTextsNeedNoReplacementBox) {
    const auto font = Quicksand();
    ASSERT_NE(font, nullptr);
    const std::filesystem::path assets = Paths::AssetsFolder();
    std::vector<std::filesystem::path> files = {assets / "tricks.json"};
    // This form of directory_iterator throws if the folder cannot be opened, so a missing folder
    // fails the test instead of passing with fewer files.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Legal")) {
        files.push_back(entry.path());
    }
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // A file that could not be opened also reads as an empty string, so this catches both
        // cases.
        ASSERT_FALSE(text.empty());
        for (const char32_t c : RichText::Parse(text).characters) {
            // Line breaks and other whitespace draw nothing, so the atlas need not hold them.
            if (!IsWhitespace(c)) {
                EXPECT_TRUE(font->atlas().Contains(c)) << Name(c);
            }
        }
    }
}

TEST(GlyphAtlasTest, GlyphsAreDistanceFieldsWithInkInsideAndNoneAround) {
    const auto font = Quicksand();
    ASSERT_NE(font, nullptr);
    const GlyphAtlas& atlas = font->atlas();
    // Taken from a default DistanceField, so the checks hold only while the font's atlas is built
    // with those defaults.
    const std::uint8_t edge = GlyphAtlas::DistanceField{}.edge;
    // "l" is one upright stroke: ink down its middle, none in the margin around it.
    const AtlasGlyph& l = atlas.Glyph(U'l');
    EXPECT_GT(Texel(atlas, l.x + l.width / 2, l.y + l.height / 2), edge);
    EXPECT_LT(Texel(atlas, l.x, l.y), edge);
    EXPECT_LT(Texel(atlas, l.x + l.width - 1, l.y + l.height - 1), edge);
    // "o" is a ring: ink on the left of its middle row, a hole at its centre.
    const AtlasGlyph& o = atlas.Glyph(U'o');
    const int middle = o.y + o.height / 2;
    EXPECT_LT(Texel(atlas, o.x + o.width / 2, middle), edge);
    int inked = 0;
    // Scans the whole left half of the row because the exact place of the stroke is not fixed; a
    // single texel of ink is enough.
    for (int x = o.x; x < o.x + o.width / 2; ++x) {
        inked += Texel(atlas, x, middle) > edge ? 1 : 0;
    }
    EXPECT_GT(inked, 0);
}

TEST(GlyphAtlasTest, WhatTheAtlasLacksDrawsAsAHollowBox) {
    const auto font = Quicksand();
    ASSERT_NE(font, nullptr);
    const GlyphAtlas& atlas = font->atlas();
    // The test rests on a character the font does not have. A font that gained this one would stop
    // here, and another would have to be picked.
    ASSERT_FALSE(atlas.Contains(0x0416));
    const AtlasGlyph& box = atlas.Glyph(0x0416);
    EXPECT_FALSE(box.empty());
    EXPECT_EQ(box.x, atlas.replacement().x);
    EXPECT_EQ(box.y, atlas.replacement().y);

    const std::uint8_t edge = GlyphAtlas::DistanceField{}.edge;
    const int spread = GlyphAtlas::DistanceField{}.spread;
    const int middleY = box.y + box.height / 2;
    const int middleX = box.x + box.width / 2;
    EXPECT_LT(Texel(atlas, middleX, middleY), edge) << "hollow";
    // The margin takes up the first spread texels from the rectangle's edge, so one texel further
    // in lands on the side of the box.
    EXPECT_GT(Texel(atlas, box.x + spread + 1, middleY), edge) << "left side";
    EXPECT_GT(Texel(atlas, middleX, box.y + spread + 1), edge) << "bottom side";
    EXPECT_LT(Texel(atlas, box.x, middleY), edge) << "margin";

    // Placed at a font size, the box stands on the baseline with the distance field's margin.
    const GlyphPlacement placed = atlas.Place(0x0416, 80.0f);
    const float scale = 80.0f / atlas.baseSize();
    // The quad begins one margin below the baseline, so the outline itself stands on it. Offsets
    // and sizes are atlas texels times font size over base size.
    EXPECT_NEAR(placed.offset.y, -static_cast<float>(spread) * scale, 1e-4f);
    EXPECT_NEAR(placed.size.x, static_cast<float>(box.width) * scale, 1e-4f);
    EXPECT_NEAR(placed.uvMin.x, static_cast<float>(box.x) / atlas.width(), 1e-6f);
    EXPECT_NEAR(placed.uvMax.y, static_cast<float>(box.y + box.height) / atlas.height(), 1e-6f);
}

TEST(GlyphAtlasTest, TheVersionFollowsThePixelsAndEachCodepointIsKeptOnce) {
    const GlyphAtlas::DistanceField field;
    GlyphAtlas atlas(field);
    const GlyphBitmap box = GlyphAtlas::ReplacementBox(field, {0.5f, 0.5f}, 0.0f, 0.1f);
    std::vector<GlyphBitmap> glyphs(3);
    // The byte count has to be width times height: 4 x 2 gives 8 here, 2 x 3 gives 6 and 9 x 9
    // gives 81 below.
    glyphs[0] = {U'b', 4, 2, {1.0f, 0.0f}, std::vector<std::uint8_t>(8, 200)};
    glyphs[1] = {U'a', 2, 3, {0.0f, -1.0f}, {255, 255, 0, 0, 0, 0}};  // only the top row inked
    glyphs[2] = {U'b', 9, 9, {0.0f, 0.0f}, std::vector<std::uint8_t>(81, 1)};  // a second "b"
    ASSERT_TRUE(atlas.Build(glyphs, box));
    const unsigned first = atlas.version();
    // The glyphs went in as b, a, b and come out sorted, with the duplicate dropped.
    EXPECT_EQ(std::vector<char32_t>(atlas.codepoints().begin(), atlas.codepoints().end()),
              (std::vector<char32_t>{U'a', U'b'}));
    EXPECT_EQ(atlas.Glyph(U'b').width, 4) << "the first one given";
    // The atlas counts rows from the bottom, so the bitmap's top row is the glyph's highest.
    const AtlasGlyph& a = atlas.Glyph(U'a');
    EXPECT_EQ(Texel(atlas, a.x + 1, a.y + 2), 255);
    EXPECT_EQ(Texel(atlas, a.x + 1, a.y), 0);
    EXPECT_EQ(atlas.Glyph(U'a').offset, glm::vec2(0.0f, -1.0f));

    // Building again from the same input must leave the version alone: it tells whether the pixels
    // changed, not how often Build ran.
    ASSERT_TRUE(atlas.Build(glyphs, box));
    EXPECT_EQ(atlas.version(), first) << "the same pixels";
    // No glyphs at all is still a valid build. The box alone remains, and a lookup of "a" then
    // falls back to it.
    ASSERT_TRUE(atlas.Build({}, box));
    EXPECT_NE(atlas.version(), first);
    EXPECT_NE(atlas.version(), 0u);
    EXPECT_FALSE(atlas.Contains(U'a'));
    EXPECT_EQ(atlas.Glyph(U'a').width, box.width);
}

}  // namespace
}  // namespace engine
