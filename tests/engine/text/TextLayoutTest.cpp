/*
 * Tests the text layout by itself, with no label or scene: each test calls Build with a text, a
 * font, a size and a rectangle, then reads back the result. That result has two views:
 * characters() holds an entry for every character, spaces included, and is indexed like the text,
 * while glyphs() holds only what is drawn and points back through its character field. Positions
 * start at the rectangle's lower left corner with y upward, so the first line is the highest. The
 * fixture keeps one layout that is built again and again, so each Build has to replace the one
 * before it completely.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "QuicksandFont.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/text/FixedPitchFont.h"
#include "engine/text/Whitespace.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Slack for rounding in sums of advances, in the same units as the font size.
constexpr float kTolerance = 1e-3f;

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
    // without checking it again.
    void SetUp() override { ASSERT_NE(font, nullptr) << "run scripts/setup.sh (fonts-quicksand)"; }

    // The index of the last character of each line that is not whitespace (-1 for none).
    std::vector<int> LastInkOfEachLine(std::u32string_view text) const {
        // The layout must have been built from this same text, since its characters are matched to
        // the text by index.
        std::vector<int> last(static_cast<std::size_t>(layout.lineCount()), -1);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!IsWhitespace(text[i])) {
                // Later characters overwrite earlier ones, so what stays is the last on the line:
                // "ab " on a single line leaves 1.
                last[static_cast<std::size_t>(layout.characters()[i].line)] = static_cast<int>(i);
            }
        }
        return last;
    }

    std::shared_ptr<const TrueTypeFont> font = Quicksand();
    TextLayout layout;
};

TEST_F(TextLayoutTest, AParagraphWrapsGreedilyAndEveryLineFitsTheWidth) {
    Log log;
    Resources resources(Paths::AssetsFolder(), log);
    const auto policy = resources.LoadText("Legal/PrivacyPolicy");
    ASSERT_NE(policy, nullptr);
    const std::u32string text = RichText::Parse(policy->text).characters;
    const float width = 900.0f;
    layout.Build(text, *font, 36.0f, {width, 4000.0f});
    // Makes sure there are enough wrapped lines for the loop to mean something.
    ASSERT_GT(layout.lineCount(), 20);

    const std::vector<int> last = LastInkOfEachLine(text);
    for (int line = 0; line < layout.lineCount(); ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const int end = last[static_cast<std::size_t>(line)];
        if (end < 0) {
            continue;  // an empty line between paragraphs
        }
        // Only the last visible character has to fit; spaces after it may run past the width.
        EXPECT_LE(layout.characters()[static_cast<std::size_t>(end)].max.x, width + kTolerance);
        // Greedy: the next line's first word would not have fitted after this line's spaces.
        std::size_t next = static_cast<std::size_t>(end) + 1;
        while (next < text.size() && text[next] == U' ') {
            ++next;
        }
        // The line ended at a line break or at the end of the text, not for lack of room, so there
        // is nothing to check about greed.
        if (next >= text.size() || text[next] == U'\n') {
            continue;
        }
        std::size_t wordEnd = next;
        while (wordEnd < text.size() && !IsWhitespace(text[wordEnd])) {
            ++wordEnd;
        }
        // The pen stands where this line's spaces end, and the word is measured on the line it
        // moved to. If the pen is at 880 and the word is 45 wide, 925 is over 900 and the break
        // was due; a word of 15 would have fitted and fails the test.
        const float pen = layout.characters()[next - 1].max.x;
        const float word = layout.characters()[wordEnd - 1].max.x - layout.characters()[next].min.x;
        EXPECT_GT(pen + word, width);
    }
}

TEST_F(TextLayoutTest, AWordLongerThanALineBreaksWhereTheLineEnds) {
    const float w = font->Advance(U'W', 50.0f);
    layout.Build(U"WWWWWWW ok WW", *font, 50.0f, {3.5f * w, 500.0f});
    // Three W's fit into 3.5 advances, so the seven split 3, 3 and 1. The last one shares its line
    // with " ok " (indices 6 to 10), where both spaces stay, and "WW" no longer fits behind them.
    const std::vector<int> lines = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3};
    ASSERT_EQ(layout.characters().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(layout.characters()[i].line, lines[i]) << i;
    }
    EXPECT_NEAR(layout.characters()[3].min.x, 0.0f, kTolerance);
    EXPECT_NEAR(layout.characters()[11].min.x, 0.0f, kTolerance) << "the last word wraps whole";
}

// "Hi" and "Hello there" on two lines in a 600 x 300 rectangle at 40: every alignment.
TEST_F(TextLayoutTest, LinesAlignAcrossAndTheBlockUpAndDown) {
    const std::u32string text = U"Hi \nHello there";
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
    };
    const glm::vec2 size{600.0f, 300.0f};
    const float lineHeight = font->LineHeight(40.0f);
    for (const HorizontalAlignment horizontal :
         {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right}) {
        for (const VerticalAlignment vertical :
             {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(horizontal)) + "," +
                         std::to_string(static_cast<int>(vertical)));
            layout.Build(text, *font, 40.0f, size, horizontal, vertical);
            ASSERT_EQ(layout.lineCount(), 2);
            // The index pairs are the first and last visible characters of each line: "Hi" is 0
            // and 1, then come the space at 2 and the line break at 3, and "Hello there" runs from
            // 4 to 14.
            for (const auto& [first, last] : {std::pair{0, 1}, std::pair{4, 14}}) {
                // The trailing space of "Hi " is not part of the line's width.
                const float left = layout.characters()[static_cast<std::size_t>(first)].min.x;
                const float right = layout.characters()[static_cast<std::size_t>(last)].max.x;
                const float expected = horizontal == HorizontalAlignment::Left ? left
                                       : horizontal == HorizontalAlignment::Center
                                           ? (size.x - (right - left)) * 0.5f
                                           : size.x - (right - left);
                EXPECT_NEAR(left, expected, kTolerance);
                if (horizontal == HorizontalAlignment::Left) {
                    EXPECT_EQ(left, 0.0f);
                }
            }
            const float top = layout.characters()[0].max.y;
            const float bottom = layout.characters()[4].min.y;
            // A character's box is as high as its line, whatever the letter, so two characters are
            // enough to measure the block.
            EXPECT_NEAR(top - bottom, 2.0f * lineHeight, kTolerance);
            // With a line height of 50 the block is 100 high, so its top is at 300, 200 or 100.
            const float expectedTop = vertical == VerticalAlignment::Top ? size.y
                                      : vertical == VerticalAlignment::Middle
                                          ? (size.y + 2.0f * lineHeight) * 0.5f
                                          : 2.0f * lineHeight;
            EXPECT_NEAR(top, expectedTop, kTolerance);
        }
    }
}

TEST_F(TextLayoutTest, GlyphQuadsSitOnTheBaselineInsideTheirLines) {
    layout.Build(U"Hxg é\u0416", *font, 80.0f, {2000.0f, 200.0f});
    ASSERT_EQ(layout.glyphs().size(), 5u) << "the space draws nothing";
    // A quad is larger than its letter by this margin on every side. Adding it to min and taking
    // it from max gives the extent of the ink.
    const float margin = font->atlas().Margin(80.0f);
    const float baseline = 200.0f - font->Ascent(80.0f);  // Quicksand has no line gap
    for (const TextLayout::Glyph& glyph : layout.glyphs()) {
        SCOPED_TRACE(glyph.character);
        const TextLayout::Character& room =
            layout.characters()[static_cast<std::size_t>(glyph.character)];
        EXPECT_GE(glyph.min.y + margin, room.min.y - kTolerance);
        EXPECT_LE(glyph.max.y - margin, room.max.y + kTolerance);
        // Across, the ink only has to meet its character's room, because a letter may reach a
        // little past its own advance; up and down it has to stay within the line.
        EXPECT_GE(glyph.max.x - margin, room.min.x);
        EXPECT_LT(glyph.min.x + margin, room.max.x);
        EXPECT_LT(glyph.uvMin.x, glyph.uvMax.x);
        EXPECT_LT(glyph.uvMin.y, glyph.uvMax.y);
        EXPECT_GE(glyph.uvMin.x, 0.0f);
        EXPECT_GE(glyph.uvMin.y, 0.0f);
        EXPECT_LE(glyph.uvMax.x, 1.0f);
        EXPECT_LE(glyph.uvMax.y, 1.0f);
    }
    // "H" and "x" stand on the baseline (to the pixel the field was drawn at); "g" reaches
    // below it.
    const float pixel = 80.0f / font->atlas().baseSize() + kTolerance;
    EXPECT_NEAR(layout.glyphs()[0].min.y + margin, baseline, pixel);
    EXPECT_NEAR(layout.glyphs()[1].min.y + margin, baseline, pixel);
    EXPECT_LT(layout.glyphs()[2].min.y + margin, baseline - 10.0f);
    // The letter the font lacks draws as the replacement box, in its own room.
    const TextLayout::Glyph& missing = layout.glyphs()[4];
    // Glyph 4 belongs to character 5, as the space at index 3 has no glyph.
    EXPECT_EQ(missing.character, 5);
    const GlyphPlacement box = font->atlas().Place(0x0416, 80.0f);
    EXPECT_EQ(missing.uvMin, box.uvMin);
    EXPECT_NEAR(missing.min.x - layout.characters()[5].min.x, box.offset.x, kTolerance);
}

TEST_F(TextLayoutTest, SizesThatAreNoSizeStayDefined) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        float fontSize;
        glm::vec2 size;
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        int lines;
    };
    // A font size that cannot be used gives one line whatever the width. A width of zero or no
    // number puts every letter on a line of its own, and the space stays behind "b": a, "b ", c, d
    // makes 4.
    const Case cases[] = {
        {"zero font size",
         0.0f,
         {100.0f, 100.0f},
         HorizontalAlignment::Left,
         VerticalAlignment::Top,
         1},
        {"negative font size",
         -20.0f,
         {100.0f, 100.0f},
         HorizontalAlignment::Center,
         VerticalAlignment::Middle,
         1},
        {"font size no number",
         nan,
         {100.0f, 100.0f},
         HorizontalAlignment::Left,
         VerticalAlignment::Top,
         1},
        {"endless font size",
         inf,
         {100.0f, 100.0f},
         HorizontalAlignment::Right,
         VerticalAlignment::Bottom,
         1},
        {"endless width",
         20.0f,
         {inf, 100.0f},
         HorizontalAlignment::Center,
         VerticalAlignment::Middle,
         1},
        {"endless height",
         20.0f,
         {100.0f, inf},
         HorizontalAlignment::Left,
         VerticalAlignment::Middle,
         1},
        {"width no number",
         20.0f,
         {nan, 100.0f},
         HorizontalAlignment::Right,
         VerticalAlignment::Top,
         4},
        {"no width",
         20.0f,
         {0.0f, 100.0f},
         HorizontalAlignment::Left,
         VerticalAlignment::Bottom,
         4},
    };
    const FixedPitchFont fixedPitch;
    // The casts give both entries the same type, which the braced list needs. Both fonts must
    // behave alike in every case.
    for (const Font* each :
         {static_cast<const Font*>(font.get()), static_cast<const Font*>(&fixedPitch)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(each->name()) + ": " + c.label);
            layout.Build(U"ab cd", *each, c.fontSize, c.size, c.horizontal, c.vertical);
            EXPECT_EQ(layout.lineCount(), c.lines);
            for (const TextLayout::Character& room : layout.characters()) {
                // Upper ends and heights may be infinite, as with an endless height, but not NaN.
                // The left end has to be finite even when centring in an endless width, where
                // halving the free space would give infinity.
                EXPECT_FALSE(std::isnan(room.min.x) || std::isnan(room.max.x));
                EXPECT_FALSE(std::isnan(room.min.y) || std::isnan(room.max.y));
                EXPECT_TRUE(std::isfinite(room.min.x));
            }
            for (const TextLayout::Glyph& glyph : layout.glyphs()) {
                EXPECT_TRUE(std::isfinite(glyph.min.x) && std::isfinite(glyph.max.x));
            }
            // Written as a negated comparison so that NaN counts as no size too, since every
            // comparison with it is false; infinity passes that test and needs its own.
            if (!(c.fontSize > 0.0f) || std::isinf(c.fontSize)) {
                EXPECT_TRUE(layout.glyphs().empty()) << "nothing to draw at no size";
            }
        }
    }
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
    layout.Build(U"", *font, 36.0f, {100.0f, 100.0f}, HorizontalAlignment::Center,
                 VerticalAlignment::Middle);
    // No characters means no lines at all, not one empty line, and asking for the line of a
    // character that is not there answers -1.
    EXPECT_EQ(layout.lineCount(), 0);
    EXPECT_TRUE(layout.characters().empty());
    EXPECT_EQ(layout.LineOf(0), -1);
}

}  // namespace
}  // namespace engine
