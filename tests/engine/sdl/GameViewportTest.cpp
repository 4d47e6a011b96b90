#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/GameViewport.h"

namespace engine {
namespace {

struct ViewportCase {
    const char* name;
    glm::ivec2 shape;
    bool follow;
    glm::ivec2 window;
    glm::ivec2 drawable;
    GameViewport::Rect picture;
    glm::ivec2 game;
};

void PrintTo(const ViewportCase& c, std::ostream* out) {
    *out << c.name;
}

class GameViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(GameViewportTest, PictureKeepsThePhonesShapeCentredWithBars) {
    const ViewportCase& c = GetParam();
    GameViewport viewport(c.shape, c.follow);
    viewport.SetWindow(c.window, c.drawable);
    EXPECT_EQ(viewport.picture().x, c.picture.x);
    EXPECT_EQ(viewport.picture().y, c.picture.y);
    EXPECT_EQ(viewport.picture().width, c.picture.width);
    EXPECT_EQ(viewport.picture().height, c.picture.height);
    EXPECT_EQ(viewport.gameSize(), c.game);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GameViewportTest,
    ::testing::Values(
        ViewportCase{
            "PhoneShaped", {540, 960}, true, {540, 960}, {540, 960}, {0, 0, 540, 960}, {540, 960}},
        // Wider than a phone: bars left and right; taller: bars above and below.
        ViewportCase{
            "Wide", {540, 960}, true, {1000, 960}, {1000, 960}, {230, 0, 540, 960}, {540, 960}},
        ViewportCase{
            "Tall", {540, 960}, true, {540, 1200}, {540, 1200}, {0, 120, 540, 960}, {540, 960}},
        // A bigger window draws the game bigger, at its own pixels.
        ViewportCase{"FullHd",
                     {540, 960},
                     true,
                     {1920, 1080},
                     {1920, 1080},
                     {656, 0, 608, 1080},
                     {608, 1080}},
        // A high-density display: twice the pixels of the window's points.
        ViewportCase{
            "Retina", {540, 960}, true, {540, 960}, {1080, 1920}, {0, 0, 1080, 1920}, {1080, 1920}},
        // A phone given by its pixels keeps them, scaled into whatever the window is.
        ViewportCase{"PhoneOfItsOwn",
                     {1080, 1920},
                     false,
                     {540, 1000},
                     {540, 1000},
                     {0, 20, 540, 960},
                     {1080, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameViewportMapping, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    GameViewport viewport({540, 960}, true);
    viewport.SetWindow({1000, 960}, {1000, 960});  // bars of 230 on either side
    // The window's top-left pixel of the picture is the game's top-left pixel.
    EXPECT_EQ(viewport.ToGame({230.0f, 0.0f}), glm::vec2(0.0f, 959.0f));
    EXPECT_EQ(viewport.ToGame({769.0f, 959.0f}), glm::vec2(539.0f, 0.0f));
    EXPECT_FALSE(viewport.ToGame({229.0f, 500.0f}).has_value());  // on a bar
    EXPECT_FALSE(viewport.ToGame({770.0f, 500.0f}).has_value());
    // A finger dragged onto a bar stays on the picture's edge.
    EXPECT_EQ(viewport.ToGameClamped({10.0f, 480.0f}), glm::vec2(0.0f, 479.0f));
    EXPECT_EQ(viewport.ToGameClamped({990.0f, -40.0f}), glm::vec2(539.0f, 959.0f));
}

TEST(GameViewportMapping, PointsGoThereAndBackWholeAtAnyScale) {
    struct Case {
        glm::ivec2 shape;
        bool follow;
        glm::ivec2 window;
        glm::ivec2 drawable;
    };
    const Case cases[] = {{{540, 960}, true, {900, 960}, {900, 960}},
                          {{540, 960}, true, {540, 960}, {1080, 1920}},
                          {{1080, 1920}, false, {540, 960}, {540, 960}}};
    for (const Case& c : cases) {
        GameViewport viewport(c.shape, c.follow);
        viewport.SetWindow(c.window, c.drawable);
        for (const glm::vec2 point :
             {glm::vec2(0.0f, 0.0f), glm::vec2(270.0f, 480.0f), glm::vec2(500.0f, 900.0f)}) {
            const glm::vec2 game = point * (glm::vec2(viewport.gameSize()) / glm::vec2(540, 960));
            const auto back = viewport.ToGame(viewport.ToWindow(game));
            ASSERT_TRUE(back.has_value());
            EXPECT_NEAR(back->x, game.x, 1e-3f);
            EXPECT_NEAR(back->y, game.y, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace engine
