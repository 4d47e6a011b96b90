#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "DrawListBuilders.h"
#include "GlesFixture.h"

namespace engine::test {
namespace {

using UiDrawing = GlesFixture;

TEST_F(UiDrawing, PlainQuadFillsItsRectangleOnly) {
    DrawList list = ScreenList(size());
    AddCanvas(list, {Quad(Rect(16, 16, 48, 40), Color::Red(), size())});
    Draw(list);
    EXPECT_THAT(Rgb(32, 28), NearColor(kRed, 1));
    EXPECT_THAT(Rgb(16, 16), NearColor(kRed, 1));  // the lower and left edges belong to it
    EXPECT_THAT(Rgb(48, 28), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(32, 40), NearColor(kBlack, 1));
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
}

TEST_F(UiDrawing, TurnedQuadTurnsAboutItsPivotCounterClockwise) {
    DrawList list = ScreenList(size());
    // A tall bar standing on (32, 16); a quarter turn lays it down to the left of that point.
    UIElement bar = Quad(Rect(28, 16, 36, 48), Color::Red(), size());
    bar.rotation = 1.5707963f;
    bar.pivot = {32.0f, 16.0f};
    AddCanvas(list, {bar});
    Draw(list);
    EXPECT_THAT(Rgb(12, 16), NearColor(kRed, 1));
    EXPECT_THAT(Rgb(32, 40), NearColor(kBlack, 1));  // where it stood
    EXPECT_THAT(Rgb(44, 16), NearColor(kBlack, 1));  // not to the right
}

TEST_F(UiDrawing, RoundedCornerIsTransparentAtTheCorner) {
    DrawList list = ScreenList(size());
    UIElement panel = Quad(Rect(8, 8, 56, 56), Color::White(), size());
    panel.cornerRadius = 16.0f;
    AddCanvas(list, {panel});
    Draw(list);
    EXPECT_THAT(Rgb(8, 8), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(55, 55), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(32, 32), NearColor(kWhite, 1));
    EXPECT_THAT(Rgb(32, 8), NearColor(kWhite, 1));  // the straight part of the edge stays
    EXPECT_THAT(Rgb(8, 32), NearColor(kWhite, 1));
    // Halfway round the corner's arc the edge is soft, neither empty nor full.
    const int onArc = static_cast<int>(std::floor(24.0 - 16.0 * std::sqrt(0.5)));
    EXPECT_GT(Rgb(onArc, onArc).x, 40);
    EXPECT_LT(Rgb(onArc, onArc).x, 215);
}

TEST_F(UiDrawing, RadialFillAtAQuarterCoversTheUpperRightQuarterOnly) {
    DrawList list = ScreenList(size());
    UIElement ring = Quad(Rect(0, 0, 64, 64), Color::Red(), size());
    ring.fill = FillMode::Radial;
    ring.fillAmount = 0.25f;
    AddCanvas(list, {ring});
    Draw(list);
    EXPECT_THAT(Rgb(48, 48), NearColor(kRed, 1));
    EXPECT_THAT(Rgb(34, 62), NearColor(kRed, 1));  // just right of the top
    EXPECT_THAT(Rgb(62, 34), NearColor(kRed, 1));  // just above the right
    EXPECT_THAT(Rgb(29, 62), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(62, 29), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(16, 48), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(16, 16), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(48, 16), NearColor(kBlack, 1));
}

TEST_F(UiDrawing, RadialFillSweepsClockwiseFromTheTop) {
    struct Case {
        float amount;
        glm::ivec2 shown;   // a pixel that is filled
        glm::ivec2 hidden;  // a pixel that is empty (or -1: none)
    };
    const Case cases[] = {
        {0.0f, {-1, -1}, {48, 48}},  // nothing at all
        {0.5f, {48, 16}, {16, 16}},  // the right half
        {0.75f, {16, 16}, {16, 48}},
        {1.0f, {16, 48}, {-1, -1}},  // everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        DrawList list = ScreenList(size());
        UIElement ring = Quad(Rect(0, 0, 64, 64), Color::Red(), size());
        ring.fill = FillMode::Radial;
        ring.fillAmount = c.amount;
        AddCanvas(list, {ring});
        Draw(list);
        if (c.shown.x >= 0) {
            EXPECT_THAT(Rgb(c.shown.x, c.shown.y), NearColor(kRed, 1));
        }
        if (c.hidden.x >= 0) {
            EXPECT_THAT(Rgb(c.hidden.x, c.hidden.y), NearColor(kBlack, 1));
        }
    }
}

TEST_F(UiDrawing, HorizontalFillShowsTheLeftPartOfThePicture) {
    // Left half red, right half green: a bar fill crops the picture, it does not squeeze it.
    const auto sprite = MakeSprite("halves", 16, 4, [](int x, int) {
        return x < 8 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                     : std::array<std::uint8_t, 4>{0, 255, 0, 255};
    });
    struct Case {
        float amount;
        int lastFilledColumn;  // -1: none
        glm::ivec3 lastColor;
    };
    const Case cases[] = {{0.0f, -1, kBlack}, {0.25f, 15, kRed}, {0.75f, 47, kGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        DrawList list = ScreenList(size());
        UIElement bar = Quad(Rect(0, 24, 64, 40), Color::White(), size());
        bar.sprite = sprite.get();
        bar.fill = FillMode::Horizontal;
        bar.fillAmount = c.amount;
        AddCanvas(list, {bar});
        Draw(list);
        if (c.lastFilledColumn >= 0) {
            EXPECT_THAT(Rgb(c.lastFilledColumn, 32), NearColor(c.lastColor, 1));
        }
        EXPECT_THAT(Rgb(c.lastFilledColumn + 1, 32), NearColor(kBlack, 1));
    }
}

TEST_F(UiDrawing, NineSliceCornersKeepTheirSize) {
    // 16x16: a red border 4 pixels wide round a green middle. Drawn at 2 screen pixels per
    // picture pixel, the border is 8 pixels wide on every side of a 64x32 panel.
    const auto sprite = MakeSprite("panel", 16, 16, [](int x, int y) {
        const bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
        return border ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                      : std::array<std::uint8_t, 4>{0, 255, 0, 255};
    });
    DrawList list = ScreenList(size());
    UIElement panel = Quad(Rect(0, 16, 64, 48), Color::White(), size());
    panel.sprite = sprite.get();
    panel.slice = {4, 4, 4, 4};
    panel.sliceScale = 2.0f;
    AddCanvas(list, {panel});
    Draw(list);
    EXPECT_THAT(Rgb(1, 17), NearColor(kRed, 1));     // bottom-left corner
    EXPECT_THAT(Rgb(6, 30), NearColor(kRed, 1));     // left border, stretched up
    EXPECT_THAT(Rgb(57, 46), NearColor(kRed, 1));    // top-right corner
    EXPECT_THAT(Rgb(13, 32), NearColor(kGreen, 1));  // just inside the border
    EXPECT_THAT(Rgb(51, 32), NearColor(kGreen, 1));
    EXPECT_THAT(Rgb(32, 26), NearColor(kGreen, 1));
    // Stretched whole, the same picture's border would be 16 pixels wide at the sides.
    list.ui[0].slice = glm::vec4(0.0f);
    Draw(list);
    EXPECT_THAT(Rgb(13, 32), NearColor(kRed, 1));
}

TEST_F(UiDrawing, ClipRectCutsQuadsWithoutMovingTheirPicture) {
    const auto sprite = MakeSprite("halves", 16, 4, [](int x, int) {
        return x < 8 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                     : std::array<std::uint8_t, 4>{0, 255, 0, 255};
    });
    DrawList list = ScreenList(size());
    UIElement plain = Quad(Rect(0, 0, 64, 16), Color::White(), size());
    plain.clip = Rect(16, 0, 48, 64);
    UIElement picture = Quad(Rect(0, 32, 64, 48), Color::White(), size());
    picture.sprite = sprite.get();
    picture.clip = Rect(40, 0, 64, 64);
    UIElement outside = Quad(Rect(0, 50, 64, 64), Color::White(), size());
    outside.clip = Rect(0, 0, 64, 40);
    AddCanvas(list, {plain, picture, outside});
    Draw(list);
    EXPECT_THAT(Rgb(15, 8), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(16, 8), NearColor(kWhite, 1));
    EXPECT_THAT(Rgb(47, 8), NearColor(kWhite, 1));
    EXPECT_THAT(Rgb(48, 8), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(39, 40), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(44, 40), NearColor(kGreen, 1));  // the right half of the picture
    EXPECT_THAT(Rgb(32, 56), NearColor(kBlack, 1));
    EXPECT_EQ(renderer->lastFrame().uiQuads, 2u);  // the quad clipped away is not sent at all
}

TEST_F(UiDrawing, HalfTransparentColoursBlendPremultiplied) {
    DrawList list = ScreenList(size());
    const Color halfRed{1.0f, 0.0f, 0.0f, 0.5f};
    AddCanvas(list, {Quad(Rect(0, 0, 64, 32), {0.0f, 0.0f, 1.0f, 1.0f}, size()),
                     Quad(Rect(0, 16, 64, 48), halfRed, size())});
    Draw(list);
    EXPECT_THAT(Rgb(32, 24), NearColor(glm::ivec3(128, 0, 127), 2));  // over blue
    EXPECT_THAT(Rgb(32, 40), NearColor(glm::ivec3(128, 0, 0), 2));    // over black
}

TEST_F(UiDrawing, HalfTransparentPicturePixelsBlendPremultiplied) {
    // Straight alpha in the file: red at half coverage, over white on the left and black on the
    // right. Over black only half the red may show; over white it comes out pink.
    const auto sprite = SolidSprite("half red", {255, 0, 0, 128});
    DrawList list = ScreenList(size());
    UIElement picture = Quad(Rect(0, 16, 64, 48), Color::White(), size());
    picture.sprite = sprite.get();
    AddCanvas(list, {Quad(Rect(0, 0, 32, 64), Color::White(), size()), picture});
    Draw(list);
    EXPECT_THAT(Rgb(16, 32), NearColor(glm::ivec3(255, 127, 127), 2));
    EXPECT_THAT(Rgb(48, 32), NearColor(glm::ivec3(128, 0, 0), 2));
    // The tint's alpha fades the picture further: a quarter red.
    list.ui[1].color = {1.0f, 1.0f, 1.0f, 0.5f};
    Draw(list);
    EXPECT_THAT(Rgb(16, 32), NearColor(glm::ivec3(255, 191, 191), 2));
    EXPECT_THAT(Rgb(48, 32), NearColor(glm::ivec3(64, 0, 0), 2));
}

TEST_F(UiDrawing, PictureIsTintedByItsColour) {
    const auto sprite = SolidSprite("white", {255, 255, 255, 255});
    DrawList list = ScreenList(size());
    UIElement picture = Quad(Rect(0, 0, 64, 64), {0.0f, 1.0f, 0.5f, 1.0f}, size());
    picture.sprite = sprite.get();
    AddCanvas(list, {picture});
    Draw(list);
    EXPECT_THAT(Rgb(32, 32), NearColor(glm::ivec3(0, 255, 128), 1));
}

// A 32x32 font atlas holding one round glyph of radius 10, centred, as a signed distance field
// (0.5 on the outline, 0 at `spread` outside) or as plain coverage.
std::vector<std::uint8_t> RoundGlyphAtlas(bool distanceField, float spread) {
    std::vector<std::uint8_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - 16.0f,
                                              static_cast<float>(y) + 0.5f - 16.0f);
            const float inside = 10.0f - distance;  // pixels inside the outline
            const float value = distanceField ? 0.5f + 0.5f * inside / spread
                                              : std::clamp(inside + 0.5f, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * 32 + x)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        }
    }
    return pixels;
}

TEST_F(UiDrawing, GlyphComesFromTheFontAtlas) {
    for (const bool distanceField : {true, false}) {
        SCOPED_TRACE(distanceField ? "distance field" : "coverage");
        const std::vector<std::uint8_t> atlas = RoundGlyphAtlas(distanceField, 4.0f);
        DrawList list = ScreenList(size());
        list.fontAtlas = {atlas.data(), 32, 32, 1, distanceField, 4.0f, 20.0f};
        // The glyph's box is the whole atlas, drawn twice its size: a disc of radius 20.
        UIElement glyph = Quad(Rect(0, 0, 64, 64), {1.0f, 0.8f, 0.0f, 1.0f}, size());
        glyph.kind = UIElement::Kind::Glyph;
        glyph.uv = {0.0f, 0.0f, 1.0f, 1.0f};
        AddCanvas(list, {glyph});
        Draw(list);
        EXPECT_THAT(Rgb(32, 32), NearColor(glm::ivec3(255, 204, 0), 2));
        EXPECT_THAT(Rgb(32, 48), NearColor(glm::ivec3(255, 204, 0), 2));  // 16 from the centre
        EXPECT_THAT(Rgb(32, 56), NearColor(kBlack, 1));                   // 24 from the centre
        EXPECT_THAT(Rgb(4, 4), NearColor(kBlack, 1));
        // The outline itself is soft, not a hard step: this pixel's centre lies on it.
        const int edge = Rgb(44, 47).x;
        EXPECT_GT(edge, 30);
        EXPECT_LT(edge, 225);
    }
}

TEST_F(UiDrawing, ChangedFontAtlasIsUploadedAgain) {
    std::vector<std::uint8_t> atlas(32 * 32, 255);
    DrawList list = ScreenList(size());
    list.fontAtlas = {atlas.data(), 32, 32, 1, false, 4.0f, 20.0f};
    UIElement glyph = Quad(Rect(0, 0, 64, 64), Color::White(), size());
    glyph.kind = UIElement::Kind::Glyph;
    AddCanvas(list, {glyph});
    Draw(list);
    EXPECT_THAT(Rgb(32, 32), NearColor(kWhite, 1));
    std::fill(atlas.begin(), atlas.end(), std::uint8_t{0});
    list.fontAtlas.version = 2;
    Draw(list);
    EXPECT_THAT(Rgb(32, 32), NearColor(kBlack, 1));
}

TEST_F(UiDrawing, TwoHundredMixedQuadsTakeOneDrawCall) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 5; ++i) {
        sprites.push_back(SolidSprite("sprite " + std::to_string(i),
                                      {static_cast<std::uint8_t>(i * 50), 100, 200, 255}, 32));
    }
    std::vector<std::uint8_t> atlas(32 * 32, 255);
    DrawList list = ScreenList(size());
    list.fontAtlas = {atlas.data(), 32, 32, 1, true, 4.0f, 20.0f};
    std::vector<UIElement> elements;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 16) * 4.0f;
        const float y = static_cast<float>(i / 16) * 4.0f;
        UIElement element = Quad(Rect(x, y, x + 4, y + 4), Color::White(), size());
        switch (i % 4) {
            case 0:
                break;  // plain colour
            case 1:
                element.kind = UIElement::Kind::Glyph;
                break;
            default:
                element.sprite = sprites[static_cast<std::size_t>(i) % sprites.size()].get();
                element.cornerRadius = i % 3 == 0 ? 1.0f : 0.0f;
                break;
        }
        elements.push_back(element);
    }
    AddCanvas(list, elements);
    Draw(list);
    EXPECT_EQ(renderer->lastFrame().uiQuads, 200u);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer->atlasPages(), 1);
}

TEST_F(UiDrawing, CanvasesDrawAfterTheirViewAndTheRestOverEverything) {
    DrawList list = ScreenList(size());
    DrawView left;
    left.viewport = Rect(0, 0, 64, 64);
    left.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    left.drawsWorld = false;
    DrawView right = left;
    right.viewport = Rect(32, 0, 64, 64);
    right.clearColor = {0.0f, 1.0f, 0.0f, 1.0f};
    list.views = {left, right};
    // The first view's canvas lies under the second view's clear; the free canvas over both.
    AddCanvas(list, {Quad(Rect(40, 40, 64, 64), Color::Red(), size())}, -1);
    AddCanvas(list, {Quad(Rect(0, 0, 64, 24), Color::White(), size())}, 0);
    Draw(list);
    EXPECT_THAT(Rgb(16, 32), NearColor(glm::ivec3(0, 0, 255), 1));
    EXPECT_THAT(Rgb(16, 8), NearColor(kWhite, 1));
    EXPECT_THAT(Rgb(48, 8), NearColor(kGreen, 1));
    EXPECT_THAT(Rgb(48, 48), NearColor(kRed, 1));
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
}

}  // namespace
}  // namespace engine::test
