#include <stb_rect_pack.h>  // before stb_truetype, which otherwise declares stand-ins for it
#include <stb_truetype.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "QuicksandFont.h"
#include "engine/core/Paths.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// The atlas's fields are drawn from a finer coverage bitmap; stb_truetype's own (slow) field
// measures against the outline's curves themselves. Near the outline, where the shaders read
// the edge, the two have to agree to a fraction of a pixel, on the same boxes.
TEST(TrueTypeDistanceFieldTest, GlyphsMatchTheFieldMeasuredAgainstTheOutline) {
    const auto font = Quicksand();
    ASSERT_NE(font, nullptr) << "run scripts/setup.sh (fonts-quicksand)";
    std::ifstream file(Paths::BundleFolder() / "Fonts/Quicksand-Regular.ttf", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    stbtt_fontinfo info{};
    ASSERT_TRUE(stbtt_InitFont(&info, reinterpret_cast<const unsigned char*>(bytes.data()), 0));

    const GlyphAtlas& atlas = font->atlas();
    const GlyphAtlas::DistanceField field;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f) * field.baseSize;
    const float perPixel = static_cast<float>(field.edge) / static_cast<float>(field.spread);
    const int nearEdge = static_cast<int>(perPixel);  // one pixel either side of the outline
    int worstNearEdge = 0;
    long long totalDifference = 0;
    long long compared = 0;
    ASSERT_GT(atlas.codepoints().size(), 150u);
    for (std::size_t g = 0; g < atlas.codepoints().size(); ++g) {
        const char32_t codepoint = atlas.codepoints()[g];
        const AtlasGlyph& glyph = atlas.glyphs()[g];
        SCOPED_TRACE(static_cast<unsigned>(codepoint));
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        unsigned char* expected =
            stbtt_GetCodepointSDF(&info, scale, static_cast<int>(codepoint), field.spread,
                                  field.edge, perPixel, &width, &height, &left, &top);
        if (expected == nullptr) {
            EXPECT_TRUE(glyph.empty());
            continue;
        }
        ASSERT_EQ(glyph.width, width);
        ASSERT_EQ(glyph.height, height);
        EXPECT_EQ(glyph.offset.x, static_cast<float>(left));
        EXPECT_EQ(glyph.offset.y, -static_cast<float>(top + height));
        for (int y = 0; y < height; ++y) {
            // The atlas keeps its rows bottom first.
            const int atlasRow = glyph.y + height - 1 - y;
            for (int x = 0; x < width; ++x) {
                const int want = expected[y * width + x];
                const int got = atlas.pixels()[static_cast<std::size_t>(atlasRow) *
                                                   static_cast<std::size_t>(atlas.width()) +
                                               static_cast<std::size_t>(glyph.x + x)];
                const int difference = std::abs(got - want);
                totalDifference += difference;
                ++compared;
                if (std::abs(want - field.edge) <= nearEdge) {
                    worstNearEdge = std::max(worstNearEdge, difference);
                }
            }
        }
        stbtt_FreeSDF(expected, nullptr);
    }
    // In bytes: a pixel is perPixel (25.6). The worst seen, at sharp corners, is under half a
    // pixel; on the whole the two differ by about one byte.
    EXPECT_LE(worstNearEdge, 13);
    EXPECT_LE(static_cast<double>(totalDifference) / static_cast<double>(compared), 1.5);
}

}  // namespace
}  // namespace engine
