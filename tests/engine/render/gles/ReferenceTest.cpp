/*
 * Draws three complete pictures, a menu, a gameplay scene and a sheet of fills and slices, and
 * compares each with a stored reference. Fonts, sprites and meshes are computed in code, so the
 * frames depend on no asset files and come out the same on each run. Each test collects elements
 * in paint order, puts them on one canvas, draws the list and calls MatchesReference. Two of them
 * also check the renderer's counters, so that lost batching fails even when the picture is right.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>

#include "DrawListBuilders.h"
#include "GlesFixture.h"
#include "ReferenceImage.h"

namespace engine::test {
namespace {

// Positions in the tests are written for this size, and a reference of another size fails the
// comparison, so changing it means redoing both.
constexpr glm::ivec2 kScreen{270, 480};

// A 128x32 signed-distance font atlas of four made-up glyphs in 32x32 cells: a disc, a ring, a
// bar and a cross. Enough shapes to stand in for words.
class ToyFont {
public:
    // Distance in atlas pixels from a shape's edge to where the stored value reaches its limit.
    static constexpr float kSpread = 4.0f;

    ToyFont() : pixels_(128 * 32) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 128; ++x) {
                // For x = 70 the cell is 2 and the column within it 6, which puts p.x at 6.5 - 16
                // = -9.5.
                const int cell = x / 32;
                // The pixel's centre measured from the cell's centre, so both coordinates run from
                // -15.5 to 15.5.
                const glm::vec2 p{static_cast<float>(x % 32) + 0.5f - 16.0f,
                                  static_cast<float>(y) + 0.5f - 16.0f};
                const float inside = Inside(cell, p);
                // The edge itself is 0.5, four pixels inside is 1 and four outside is 0. Two
                // pixels inside gives 0.75, stored as 191.
                const float value = std::clamp(0.5f + 0.5f * inside / kSpread, 0.0f, 1.0f);
                pixels_[static_cast<std::size_t>(y * 128 + x)] =
                    static_cast<std::uint8_t>(std::lround(value * 255.0f));
            }
        }
    }

    // Points into pixels_, so the font must live until the list has been drawn.
    FontAtlasView View() const { return {pixels_.data(), 128, 32, 1, true, kSpread, 24.0f}; }

    // Glyph `cell` (0..3) with its box at `at`, `size` pixels square.
    static UIElement Glyph(int cell, glm::vec2 at, float size, const Color& color) {
        UIElement glyph = Quad(Rect(at.x, at.y, at.x + size, at.y + size), color, kScreen);
        glyph.kind = UIElement::Kind::Glyph;
        // Each cell is a quarter of the atlas wide and its full height: cell 2 spans 0.5 to 0.75.
        glyph.uv = {static_cast<float>(cell) * 0.25f, 0.0f, static_cast<float>(cell + 1) * 0.25f,
                    1.0f};
        return glyph;
    }

    // A row of glyphs standing in for a word or two.
    static void Words(std::vector<UIElement>& out, glm::vec2 at, int count, float size,
                      const Color& color, const UIRect& clip) {
        for (int i = 0; i < count; ++i) {
            // Picks shapes by a fixed rule, so the same call gives the same row each time. A count
            // of 9 starts 1, 0, 3, 2 and then repeats.
            UIElement glyph = Glyph((i * 7 + count) % 4, at, size, color);
            glyph.clip = clip;
            out.push_back(glyph);
            // Most steps are shorter than the box, since the shapes leave a margin in their cells;
            // after every fifth glyph a wider step makes a gap like that between words.
            at.x += size * ((i + 1) % 5 == 0 ? 1.4f : 0.8f);
        }
    }

private:
    // Signed distance to a box's edge, positive inside. For half size (3, 10) the centre gives 3,
    // and the point (5, 0), two pixels out, gives -2.
    static float Box(glm::vec2 p, glm::vec2 half) {
        const glm::vec2 q = glm::abs(p) - half;
        return -(glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f));
    }

    // Distance to the edge of the cell's shape, positive inside. The disc has radius 9, and the
    // ring lies between radii 5.5 and 10.5. The cross takes the larger of two bars' distances,
    // which joins them into one shape.
    static float Inside(int cell, glm::vec2 p) {
        const float radius = glm::length(p);
        switch (cell) {
            case 0:
                return 9.0f - radius;
            case 1:
                return 2.5f - std::abs(radius - 8.0f);
            case 2:
                return Box(p, {3.0f, 10.0f});
            default:
                return std::max(Box(p, {9.0f, 2.5f}), Box(p, {2.5f, 9.0f}));
        }
    }

    std::vector<std::uint8_t> pixels_;
};

// The casts wrap outside 0 to 255, so callers must keep their sums in range.
std::array<std::uint8_t, 4> Rgba(int r, int g, int b, int a = 255) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

// A 24x24 button picture: a white rounded card with a soft darker rim, 8 pixels of corner.
std::shared_ptr<Sprite> CardSprite() {
    return MakeSprite("UI/Card", 24, 24, [](int x, int y) {
        const glm::vec2 p{static_cast<float>(x) + 0.5f - 12.0f,
                          static_cast<float>(y) + 0.5f - 12.0f};
        // Measures from an inner square of half size 4, the card's half size of 12 less the corner
        // radius of 8. Points within 8 pixels of that square belong to the card, which rounds the
        // corners.
        const glm::vec2 q = glm::abs(p) - glm::vec2(12.0f - 8.0f);
        const float distance = glm::length(glm::max(q, 0.0f)) - 8.0f;  // < 0 inside
        // Fades over one pixel across the edge: full at half a pixel inside, nothing at half a
        // pixel outside.
        const float alpha = std::clamp(0.5f - distance, 0.0f, 1.0f);
        const bool rim = distance > -2.0f;
        return rim ? Rgba(200, 170, 130, static_cast<int>(alpha * 255.0f))
                   : Rgba(255, 250, 240, static_cast<int>(alpha * 255.0f));
    });
}

// A 48x48 stand-in thumbnail: a sunset of stripes with a round sun, tinted per trick.
std::shared_ptr<Sprite> Thumbnail(const std::string& name, int hue) {
    return MakeSprite("Thumbnails/" + name, 48, 48, [hue](int x, int y) {
        const float sun = std::hypot(static_cast<float>(x) - 30.0f, static_cast<float>(y) - 30.0f);
        if (sun < 9.0f) {
            return Rgba(255, 230, 120);
        }
        // Bands 0 to 5 from the bottom up. With the largest hue used here, 120, green reaches 40 +
        // 120 + 50 = 210 and so still fits a byte.
        const int band = y / 8;
        return Rgba(60 + band * 25, 40 + hue + band * 10, 150 - band * 15);
    });
}

class Reference : public GlesFixture {
protected:
    Reference() : GlesFixture(kScreen) {}
};

TEST_F(Reference, MenuScreen) {
    // The font, the card and the thumbnails are held in locals up to Draw, because the list has
    // only pointers to them.
    const ToyFont font;
    const auto card = CardSprite();
    std::vector<std::shared_ptr<Sprite>> thumbnails;
    // The first four go to the rows of the list, the fifth to the greyed picture at the bottom.
    for (int i = 0; i < 5; ++i) {
        thumbnails.push_back(Thumbnail("Trick" + std::to_string(i), i * 30));
    }
    // Has a path but no file bytes, so there is nothing to decode.
    Sprite broken;
    broken.path = "Thumbnails/Broken";

    DrawList list = ScreenList(kScreen);
    list.fontAtlas = font.View();
    const UIRect screen = WholeScreen(kScreen);
    std::vector<UIElement> ui;
    // Elements are painted in the order they are added, so the background must go in first.
    ui.push_back(Quad(screen, {0.96f, 0.92f, 0.84f, 1.0f}, kScreen));
    // The title bar: a rounded plain panel with a title.
    UIElement header = Quad(Rect(12, 396, 258, 468), {0.16f, 0.45f, 0.5f, 1.0f}, kScreen);
    header.cornerRadius = 20.0f;
    ui.push_back(header);
    ToyFont::Words(ui, {28, 420}, 9, 24.0f, Color::White(), screen);

    // A scrolling list of tricks, clipped to its viewport: the last row is cut in half.
    const UIRect viewport = Rect(12, 130, 258, 384);
    for (int row = 0; row < 4; ++row) {
        // Rows are 68 high and 74 apart. The last runs from 162 down to 94, and the viewport ends
        // at 130, so its lower part is cut.
        const float top = 384.0f - static_cast<float>(row) * 74.0f;
        UIElement panel = Quad(Rect(12, top - 68, 258, top), Color::White(), kScreen);
        panel.sprite = card.get();
        // The slice is as wide as the card's 8 pixel corners, so the rounded parts stay out of the
        // stretched middle.
        panel.slice = {8, 8, 8, 8};
        panel.sliceScale = 1.5f;
        panel.clip = viewport;
        ui.push_back(panel);
        UIElement thumbnail = Quad(Rect(22, top - 60, 74, top - 8), Color::White(), kScreen);
        thumbnail.sprite = thumbnails[static_cast<std::size_t>(row)].get();
        thumbnail.clip = viewport;
        ui.push_back(thumbnail);
        ToyFont::Words(ui, {86, top - 34}, 6 + row, 18.0f, {0.25f, 0.2f, 0.15f, 1.0f}, viewport);
        ToyFont::Words(ui, {86, top - 58}, 10, 11.0f, {0.5f, 0.45f, 0.4f, 1.0f}, viewport);
    }

    // The bottom: a countdown ring, a progress bar in a track, a greyed thumbnail, a picture
    // that failed to load.
    UIElement ringTrack = Quad(Rect(20, 24, 92, 96), {0.85f, 0.8f, 0.72f, 1.0f}, kScreen);
    // Half of the 72 pixel box, which turns the square into a disc.
    ringTrack.cornerRadius = 36.0f;
    UIElement ring = ringTrack;
    ring.color = {0.93f, 0.45f, 0.2f, 1.0f};
    ring.fill = FillMode::Radial;
    ring.fillAmount = 0.62f;
    // Painted in the background's colour over both discs. With radius 24 inside 36 it leaves a
    // ring 12 pixels wide.
    UIElement hole = Quad(Rect(32, 36, 80, 84), {0.96f, 0.92f, 0.84f, 1.0f}, kScreen);
    hole.cornerRadius = 24.0f;
    ui.insert(ui.end(), {ringTrack, ring, hole});
    UIElement track = Quad(Rect(104, 52, 250, 68), {0.85f, 0.8f, 0.72f, 1.0f}, kScreen);
    track.cornerRadius = 8.0f;
    // Copied from the track so that both share box and corners; only colour and fill differ. At
    // 0.7 the bar covers about 102 of the 146 pixels.
    UIElement bar = track;
    bar.color = {0.3f, 0.65f, 0.35f, 1.0f};
    bar.fill = FillMode::Horizontal;
    bar.fillAmount = 0.7f;
    ui.insert(ui.end(), {track, bar});
    UIElement greyed = Quad(Rect(104, 78, 136, 110), {0.4f, 0.4f, 0.4f, 0.6f}, kScreen);
    greyed.sprite = thumbnails[4].get();
    UIElement missing = Quad(Rect(218, 78, 250, 110), Color::White(), kScreen);
    missing.sprite = &broken;
    ui.insert(ui.end(), {greyed, missing});
    // A half-transparent toast over the list.
    UIElement toast = Quad(Rect(40, 150, 230, 190), {0.1f, 0.1f, 0.1f, 0.6f}, kScreen);
    toast.cornerRadius = 12.0f;
    ui.push_back(toast);
    ToyFont::Words(ui, {56, 161}, 11, 16.0f, {1.0f, 0.9f, 0.5f, 1.0f}, screen);
    AddCanvas(list, ui);

    Draw(list);
    EXPECT_TRUE(MatchesReference(frame, "menu"));
    // Panels, thumbnails, glyphs and plain shapes are mixed in paint order, yet must not cost a
    // draw call each.
    EXPECT_LE(renderer->lastFrame().drawCalls, 2);
}

Mesh Ground() {
    return MakeBox({12.0f, 0.2f, 12.0f}, {0.55f, 0.45f, 0.3f, 1.0f});
}

TEST_F(Reference, GameplayScene) {
    // Instances point at these meshes, so they are named locals that live until after Draw.
    const Mesh ground = Ground();
    const Mesh post = MakeBox({0.15f, 0.8f, 0.15f}, {0.95f, 0.95f, 0.92f, 1.0f});
    const Mesh body = MakeBox({1.6f, 0.7f, 0.6f}, {0.45f, 0.3f, 0.2f, 1.0f});
    const Mesh neck = MakeBox({0.35f, 0.9f, 0.35f}, {0.45f, 0.3f, 0.2f, 1.0f});
    const Mesh rider = MakeBox({0.35f, 0.8f, 0.3f}, {0.8f, 0.2f, 0.35f, 1.0f});
    const Mesh lamp = MakeBox({0.3f, 0.3f, 0.3f}, {1.0f, 0.85f, 0.4f, 1.0f});

    DrawList list = ScreenList(kScreen);
    list.views.push_back(
        LookAt({0.0f, 5.5f, 12.5f}, {0.0f, 0.8f, 0.0f}, kScreen, {0.62f, 0.78f, 0.92f, 1.0f}));
    // The slab is 0.2 thick, so at -0.1 its top lies at height 0, where the posts stand.
    list.meshes.push_back(Place(ground, {0.0f, -0.1f, 0.0f}));
    for (int i = 0; i < 16; ++i) {
        // Sixteen posts 22.5 degrees apart on a circle of radius 4.5. Their centres are at 0.4,
        // half their height.
        const float angle = static_cast<float>(i) / 16.0f * glm::two_pi<float>();
        list.meshes.push_back(
            Place(post, {std::cos(angle) * 4.5f, 0.4f, std::sin(angle) * 4.5f}, 0.0f));
    }
    list.meshes.push_back(Place(body, {0.0f, 1.0f, 0.0f}, 25.0f));
    MeshInstance head = Place(neck, {0.0f, 0.0f, 0.0f});
    // Multiplying by the body's matrix hangs the neck on the turned body. It relies on the body
    // being the last mesh added, so nothing may be pushed in between.
    head.world = list.meshes.back().world *
                 glm::rotate(glm::translate(glm::mat4(1.0f), {0.85f, 0.45f, 0.0f}),
                             glm::radians(-30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    list.meshes.push_back(head);
    list.meshes.push_back(Place(rider, {-0.1f, 1.75f, 0.05f}, 25.0f));
    MeshInstance glow = Place(lamp, {-2.5f, 1.2f, -2.0f}, 45.0f);
    glow.material.emission = 1.0f;
    list.meshes.push_back(glow);
    MeshInstance shadowy = Place(body, {2.6f, 0.5f, -1.5f}, -40.0f);
    // Shares the horse's body mesh, but being see-through it cannot join that draw and counts as
    // one of its own.
    shadowy.tint = {0.5f, 0.6f, 1.0f, 0.5f};  // a ghost of the last try
    list.meshes.push_back(shadowy);

    // Sparks round the rider, a puff of dust at the hooves, a trail behind the horse.
    std::vector<DrawParticle> sparks;
    for (int i = 0; i < 24; ++i) {
        // A step of 2.4 radians never lands on an earlier angle within 24 sparks, so they spread
        // round the rider; the heights repeat every six.
        const float angle = static_cast<float>(i) * 2.4f;
        const float height = 1.8f + static_cast<float>(i % 6) * 0.18f;
        sparks.push_back({{std::cos(angle) * 0.8f, height, std::sin(angle) * 0.8f},
                          0.16f,
                          {1.0f, 0.45f, 0.1f, 0.8f},
                          angle});
    }
    std::vector<DrawParticle> dust;
    for (int i = 0; i < 10; ++i) {
        dust.push_back({{-0.9f + static_cast<float>(i) * 0.2f, 0.15f + 0.05f * (i % 3), 0.5f},
                        0.6f,
                        {0.8f, 0.72f, 0.6f, 0.5f},
                        0.0f});
    }
    // Only a pointer and a count are stored, so the vectors must be complete by now and stay
    // unchanged until Draw.
    list.particles.push_back({sparks.data(), sparks.size(), true, nullptr});
    list.particles.push_back({dust.data(), dust.size(), false, nullptr});
    std::vector<DrawTrailPoint> trail;
    for (int i = 0; i < 20; ++i) {
        // The trail grows from width 0.1 to 0.48 along the arc. Dividing the alpha by 19, not 20,
        // makes the last point fully opaque.
        const float angle = 1.2f + static_cast<float>(i) * 0.12f;
        trail.push_back({{std::cos(angle) * 3.2f, 0.9f, std::sin(angle) * 3.2f},
                         0.1f + static_cast<float>(i) * 0.02f,
                         {0.4f, 0.9f, 1.0f, static_cast<float>(i) / 19.0f}});
    }
    list.trails.push_back({trail.data(), trail.size(), true, nullptr});

    // The balance meter over the view: a track, a green middle and a needle.
    const ToyFont font;
    list.fontAtlas = font.View();
    std::vector<UIElement> ui;
    UIElement meter = Quad(Rect(35, 400, 235, 424), {0.1f, 0.1f, 0.12f, 0.55f}, kScreen);
    meter.cornerRadius = 12.0f;
    UIElement safe = Quad(Rect(105, 404, 165, 420), {0.3f, 0.8f, 0.4f, 0.9f}, kScreen);
    safe.cornerRadius = 8.0f;
    UIElement needle = Quad(Rect(150, 394, 155, 430), Color::White(), kScreen);
    needle.cornerRadius = 2.5f;
    ui.insert(ui.end(), {meter, safe, needle});
    ToyFont::Words(ui, {20, 445}, 7, 20.0f, Color::White(), WholeScreen(kScreen));
    // View 0 ties the meter to the camera added above, where the menu uses the default of -1.
    AddCanvas(list, ui, 0);

    Draw(list);
    EXPECT_TRUE(MatchesReference(frame, "gameplay"));
    const GlesFrameStats& stats = renderer->lastFrame();
    // Ground, posts, body (twice: once see-through), neck, rider, lamp; effects; the meter.
    EXPECT_EQ(stats.meshDraws, 7);
    // Sparks, dust and trail together must fit in one draw.
    EXPECT_EQ(stats.effectDraws, 1);
    EXPECT_EQ(stats.uiBatches, 1);
}

TEST_F(Reference, FillsAndSlices) {
    const auto card = CardSprite();
    DrawList list = ScreenList(kScreen);
    std::vector<UIElement> ui;
    ui.push_back(Quad(WholeScreen(kScreen), {0.2f, 0.22f, 0.28f, 1.0f}, kScreen));
    // Radial fills from empty to full, in rows of three.
    for (int i = 0; i < 9; ++i) {
        // Columns start at 20, 104 and 188, rows at 390, 310 and 230.
        const float x = 20.0f + static_cast<float>(i % 3) * 84.0f;
        const float y = 390.0f - static_cast<float>(i / 3) * 80.0f;
        UIElement ring = Quad(Rect(x, y, x + 64, y + 64), {0.95f, 0.6f, 0.25f, 1.0f}, kScreen);
        ring.fill = FillMode::Radial;
        // Steps of an eighth from 0 to 1, so both ends are covered: the first ring shows nothing
        // and the last is whole.
        ring.fillAmount = static_cast<float>(i) / 8.0f;
        ring.cornerRadius = 32.0f;
        ui.push_back(ring);
    }
    // Bars at a few amounts.
    for (int i = 0; i < 4; ++i) {
        const float y = 150.0f - static_cast<float>(i) * 22.0f;
        UIElement bar = Quad(Rect(20, y, 250, y + 14), {0.3f, 0.75f, 0.9f, 1.0f}, kScreen);
        bar.fill = FillMode::Horizontal;
        // Gives 0.15, 0.43, 0.71 and 0.99. The ends of the bar are rounded, so the first and last
        // test a fill that stops close to a curve.
        bar.fillAmount = 0.15f + static_cast<float>(i) * 0.28f;
        bar.cornerRadius = 7.0f;
        ui.push_back(bar);
    }
    // One picture sliced at three sizes: the corners stay the same.
    const UIRect panels[] = {Rect(20, 20, 60, 60), Rect(72, 20, 172, 50), Rect(184, 14, 250, 70)};
    for (const UIRect& rect : panels) {
        UIElement panel = Quad(rect, Color::White(), kScreen);
        panel.sprite = card.get();
        // Two 8 pixel borders need 16 pixels; the smallest side here is 30, so a middle part is
        // left in every panel.
        panel.slice = {8, 8, 8, 8};
        ui.push_back(panel);
    }
    // The sprites' owner, `card`, is still in scope here and through the Draw that follows.
    AddCanvas(list, ui);
    Draw(list);
    EXPECT_TRUE(MatchesReference(frame, "fills"));
}

}  // namespace
}  // namespace engine::test
