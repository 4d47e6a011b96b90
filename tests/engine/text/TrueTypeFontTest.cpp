/*
 * Checks the measurements a loaded font hands to text layout: vertical metrics, advances, kerning
 * and the room given to codepoints without a glyph. The fixture takes its font from Quicksand()
 * and ends a test before its body when that is null. Expected numbers are font units times size /
 * 1000, so they hold for this font file and would change with another. The last test stands apart
 * from the fixture: it feeds broken bytes to FromBytes and collects errors from a Log of its own.
 */
#include "engine/text/TrueTypeFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QuicksandFont.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

class TrueTypeFontTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can dereference
    // font without checking it again.
    void SetUp() override { ASSERT_NE(font, nullptr) << "run scripts/setup.sh (fonts-quicksand)"; }

    std::shared_ptr<const TrueTypeFont> font = Quicksand();
};

TEST_F(TrueTypeFontTest, ReadsQuicksandsVerticalMetricsPerFontSize) {
    // Quicksand: 1000 units to the em, ascender 1000, descender -250, no line gap.
    EXPECT_EQ(font->name(), "Quicksand-Regular");
    EXPECT_NEAR(font->Ascent(40.0f), 40.0f, 1e-3f);
    // Descent is a positive distance below the baseline: -250 units at size 40 give 10, and 40 +
    // 10 + 0 makes the line height of 50.
    EXPECT_NEAR(font->Descent(40.0f), 10.0f, 1e-3f);
    EXPECT_NEAR(font->LineHeight(40.0f), 50.0f, 1e-3f);
    EXPECT_NEAR(font->LineHeight(80.0f), 2.0f * font->LineHeight(40.0f), 1e-3f);
    EXPECT_NEAR(font->LineGap(40.0f), 0.0f, 1e-3f);
}

TEST_F(TrueTypeFontTest, AdvancesDifferByLetterAndScaleWithTheSize) {
    EXPECT_LT(font->Advance(U'i', 100.0f), font->Advance(U'o', 100.0f));
    EXPECT_LT(font->Advance(U'o', 100.0f), font->Advance(U'W', 100.0f));
    EXPECT_NEAR(font->Advance(U'W', 100.0f), 96.6f, 1e-3f);  // 966 units
    EXPECT_NEAR(font->Advance(U'W', 50.0f) * 2.0f, font->Advance(U'W', 100.0f), 1e-3f);
    EXPECT_EQ(font->Advance(U'\n', 100.0f), 0.0f);
    EXPECT_EQ(font->Advance(U'\t', 100.0f), font->Advance(U' ', 100.0f));
}

TEST_F(TrueTypeFontTest, KerningPullsKnownPairsTogether) {
    struct Pair {
        char32_t left;
        char32_t right;
        float units;  // at a font size of 1000 the kerning is in the font's own units
    };
    for (const Pair& pair : {Pair{U'A', U'V', -92.0f}, Pair{U'T', U'o', -120.0f},
                             Pair{U'V', U'A', -34.0f}, Pair{U'a', U'b', 0.0f}}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(pair.left)) + static_cast<char>(pair.right));
        EXPECT_NEAR(font->Kerning(pair.left, pair.right, 1000.0f), pair.units, 0.01f);
    }
    // The layout applies it: "AV" sets V closer than the advance of A.
    TextLayout layout;
    layout.Build(U"AV", *font, 100.0f, {1000.0f, 200.0f});
    // -92 units at a font size of 100 are -9.2 pixels.
    EXPECT_NEAR(layout.characters()[1].min.x, font->Advance(U'A', 100.0f) - 9.2f, 1e-3f);
}

TEST_F(TrueTypeFontTest, CodepointsTheFontLacksTakeTheRoomOfTheBox) {
    ASSERT_FALSE(font->HasGlyph(0xFFFD));
    ASSERT_FALSE(font->HasGlyph(0x0416));  // Cyrillic, not in this font
    ASSERT_FALSE(font->HasGlyph(0x00B5));  // the micro sign, which this font leaves empty
    // The three missing codepoints must share one advance; the check against zero below rules out
    // that they agree only by taking no room.
    EXPECT_EQ(font->Advance(0xFFFD, 100.0f), font->Advance(0x0416, 100.0f));
    EXPECT_EQ(font->Advance(0xFFFD, 100.0f), font->Advance(0x00B5, 100.0f));
    EXPECT_GT(font->Advance(0xFFFD, 100.0f), 0.0f);
    EXPECT_EQ(font->Kerning(0xFFFD, U'A', 100.0f), 0.0f);
}

TEST(TrueTypeFontLoadTest, BytesThatAreNoFontGiveNoFontAndOneError) {
    std::vector<std::string> errors;
    Log log;
    log.SetEcho(false);
    log.messageReceived.Add([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error) {
            errors.push_back(text);
        }
    });
    const std::string file = (Paths::BundleFolder() / "Fonts" / "Quicksand-Regular.ttf").string();
    std::ifstream in(file, std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unreadable file would leave this string empty, and the last two inputs below would no
    // longer hold a real font's first bytes or its first half.
    ASSERT_GT(real.size(), 1000u);

    for (const std::string& bytes :
         {std::string(), std::string("plain text, not a font"), std::string(64, '\0'),
          real.substr(0, 4) + std::string(60, '\0'), real.substr(0, real.size() / 2)}) {
        errors.clear();
        EXPECT_EQ(TrueTypeFont::FromBytes("Broken", bytes, log), nullptr);
        // Fatal, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Broken"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
