// Pictures drawn smaller than they are: read from the page's smaller copies, so fine detail
// averages out instead of flickering, and no neighbour on the page bleeds in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "DrawListBuilders.h"
#include "GlesFixture.h"

namespace engine::test {
namespace {

using SmallPicture = GlesFixture;

TEST_F(SmallPicture, FineStripesDrawnAtAQuarterSizeAverageToDarkGrey) {
    // One white column in four: a quarter of the size sees four columns in each pixel, which
    // average to a quarter of white wherever the pixel falls.
    const auto stripes = MakeSprite("stripes", 128, 128, [](int x, int) {
        const std::uint8_t value = x % 4 == 0 ? 255 : 0;
        return std::array<std::uint8_t, 4>{value, value, value, 255};
    });
    DrawList list = ScreenList(size());
    UIElement picture = Quad(Rect(16, 16, 48, 48), Color::White(), size());
    picture.sprite = stripes.get();
    AddCanvas(list, {picture});
    Draw(list);
    EXPECT_TRUE(lines.empty()) << Lines();
    for (int y = 18; y < 46; y += 3) {
        for (int x = 18; x < 46; x += 3) {
            EXPECT_THAT(Rgb(x, y), NearColor(glm::ivec3(64, 64, 64), 16)) << x << "," << y;
        }
    }
}

TEST_F(SmallPicture, NeighboursOnThePageStayOutOfASmallPicture) {
    // Both land on the same page, side by side; the red one is drawn at a quarter size.
    const auto red = SolidSprite("red", {255, 0, 0, 255}, 64);
    const auto green = SolidSprite("green", {0, 255, 0, 255}, 64);
    DrawList list = ScreenList(size());
    UIElement small = Quad(Rect(8, 8, 24, 24), Color::White(), size());
    small.sprite = red.get();
    UIElement large = Quad(Rect(32, 0, 64, 64), Color::White(), size());
    large.sprite = green.get();
    AddCanvas(list, {small, large});
    Draw(list);
    ASSERT_EQ(renderer->atlasPages(), 1);
    for (int i = 8; i < 24; ++i) {
        for (const glm::ivec2 edge :
             {glm::ivec2(i, 8), glm::ivec2(i, 23), glm::ivec2(8, i), glm::ivec2(23, i)}) {
            EXPECT_THAT(Rgb(edge.x, edge.y), NearColor(kRed, 2)) << edge.x << "," << edge.y;
        }
    }
}

}  // namespace
}  // namespace engine::test
