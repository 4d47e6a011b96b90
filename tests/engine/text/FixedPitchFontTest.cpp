/*
 * Checks the fixed-pitch font both by itself and through TextLayout, which asks it for measures
 * and yields one box per character and one quad per drawn glyph. Character boxes are compared with
 * a grid worked out by hand, and glyph quads are then checked against those boxes, so the two
 * views of a layout have to agree.
 */
#include "engine/text/FixedPitchFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Lines count downwards from the top, while the y of the layout's boxes grows upwards.
struct Cell {
    int column;
    int line;
};

// Where each character of a text lands at a font size of 20 (10 across, 24 down), worked out
// by hand from the fixed-pitch rules: wrap at spaces, spaces hang, long words break at the end.
TEST(FixedPitchFontTest, LaysTextOutOnTheSameGridAsAlways) {
    struct Case {
        const char* label;
        std::u32string text;
        float width;
        std::vector<Cell> cells;
    };
    // With 10 per letter, "ab cd" in 25 lets the space hang over 20 to 30 and sends "cd" down,
    // while "abc de" fills 60 exactly and stays on one line. A newline has a box of its own, and a
    // width of 5 still takes one letter per line.
    const std::vector<Case> cases = {
        {"wrap at a space", U"ab cd", 25.0f, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"a word just fits", U"abc de", 60.0f, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"a long word breaks",
         U"abcdefg",
         30.0f,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        {"newline", U"a\nbc", 100.0f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"leading spaces push the word on", U"  ab", 30.0f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"two spaces hang", U"ab  cd", 40.0f, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}}},
        {"narrower than a letter", U"ab", 5.0f, {{0, 0}, {0, 1}}},
    };
    const FixedPitchFont font;
    TextLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const float height = 200.0f;
        layout.Build(c.text, font, 20.0f, {c.width, height});
        ASSERT_EQ(layout.characters().size(), c.cells.size());
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const TextLayout::Character& box = layout.characters()[i];
            const float left = static_cast<float>(c.cells[i].column) * 10.0f;
            const float top = height - static_cast<float>(c.cells[i].line) * 24.0f;
            EXPECT_EQ(box.line, c.cells[i].line) << i;
            EXPECT_EQ(box.min, glm::vec2(left, top - 24.0f)) << i;
            EXPECT_EQ(box.max, glm::vec2(left + 10.0f, top)) << i;
        }
        // The cells are in text order, so the last one lies on the last line.
        EXPECT_EQ(layout.lineCount(), c.cells.back().line + 1);
    }
}

TEST(FixedPitchFontTest, MeasuresAreFixedFractionsOfTheFontSize) {
    const FixedPitchFont font;
    EXPECT_EQ(font.Advance(U'i', 36.0f), 18.0f);
    EXPECT_EQ(font.Advance(U'W', 36.0f), 18.0f);
    EXPECT_EQ(font.Kerning(U'A', U'V', 36.0f), 0.0f);
    EXPECT_EQ(font.LineHeight(36.0f), 36.0f * 1.2f);
    // Each term can be rounded on its own, so the sum is compared within a few units in the last
    // place.
    EXPECT_FLOAT_EQ(font.Ascent(36.0f) + font.Descent(36.0f), font.LineHeight(36.0f));
    EXPECT_FLOAT_EQ(font.LineGap(36.0f), 0.0f);
}

TEST(FixedPitchFontTest, EveryVisibleCharacterDrawsAsABoxInsideItsCell) {
    const FixedPitchFont font;
    TextLayout layout;
    layout.Build(U"a b", font, 20.0f, {100.0f, 24.0f});
    ASSERT_EQ(layout.glyphs().size(), 2u) << "the space draws nothing";
    // 'x' is not in the text: any visible character is expected to share the same piece of the
    // atlas.
    const GlyphPlacement box = font.atlas().Place(U'x', 20.0f);
    for (const TextLayout::Glyph& glyph : layout.glyphs()) {
        // Glyphs and characters have different indices: the second glyph belongs to character 2,
        // because the space has a cell but no glyph.
        const TextLayout::Character& cell =
            layout.characters()[static_cast<std::size_t>(glyph.character)];
        EXPECT_EQ(glyph.uvMin, box.uvMin);
        EXPECT_EQ(glyph.uvMax, box.uvMax);
        // The ink (the quad less the distance field's margin) stays inside the cell.
        const float margin = font.atlas().Margin(20.0f);
        EXPECT_GE(glyph.min.x + margin, cell.min.x);
        EXPECT_LE(glyph.max.x - margin, cell.max.x);
        EXPECT_GE(glyph.min.y + margin, cell.min.y);
        EXPECT_LE(glyph.max.y - margin, cell.max.y);
    }
}

}  // namespace
}  // namespace engine
