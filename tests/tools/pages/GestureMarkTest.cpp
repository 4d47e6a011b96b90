#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tools/pages/GestureMark.h"
#include "tools/pages/PageCanvas.h"

namespace Trickfield {
namespace {

// Pure colours, so each pixel tells which part of a mark covers it.
const MarkColours kColours{{1.0f, 0.0f, 0.0f, 1.0f},
                           {0.0f, 0.0f, 1.0f, 1.0f},
                           {0.0f, 0.0f, 0.0f, 1.0f},
                           {0.0f, 1.0f, 0.0f, 1.0f}};

bool IsFill(const PageCanvas& canvas, glm::vec2 p) {
    const PageColour c = canvas.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}
bool IsFinger(const PageCanvas& canvas, glm::vec2 p) {
    const PageColour c = canvas.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.g > 0.9f && c.r < 0.1f;
}
bool IsBlank(const PageCanvas& canvas, glm::vec2 p) {
    const PageColour c = canvas.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f;
}

glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return centre + radius * glm::vec2(std::cos(a), -std::sin(a));
}

// The finger goes down where the swipe starts and the arrowhead is at its end, whichever way
// it runs; the shaft is thin, the head wide.
TEST(GestureMarkTest, ASwipeStartsAtTheFingerAndPointsToItsEnd) {
    for (const bool toTheRight : {true, false}) {
        SCOPED_TRACE(toTheRight ? "right" : "left");
        PageCanvas canvas(400, 200);
        GestureMark swipe;
        swipe.kind = GestureMark::Kind::Swipe;
        swipe.at = toTheRight ? glm::vec2(60, 100) : glm::vec2(340, 100);
        swipe.to = toTheRight ? glm::vec2(340, 100) : glm::vec2(60, 100);
        swipe.Draw(canvas, kColours, 1.0f);
        const float ahead = toTheRight ? 1.0f : -1.0f;
        EXPECT_TRUE(IsFinger(canvas, swipe.at));
        EXPECT_TRUE(IsFill(canvas, {200, 100}));
        EXPECT_FALSE(IsFill(canvas, {200, 100 - 20}));  // the shaft is narrower than 40
        // Just behind the tip the head is wide; as far from the start, nothing is.
        EXPECT_TRUE(IsFill(canvas, swipe.to + glm::vec2(-ahead * 35.0f, 20.0f)));
        EXPECT_FALSE(IsFill(canvas, swipe.at + glm::vec2(ahead * 35.0f, 20.0f)));
    }
}

// The arrow goes most of the way round in the sense asked for, leaving its gap just before
// the finger, so the way round reads from the picture.
TEST(GestureMarkTest, ACircleLeavesItsGapBehindTheFinger) {
    const glm::vec2 centre(200, 200);
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "anticlockwise");
        PageCanvas canvas(400, 400);
        GestureMark circle;
        circle.kind = GestureMark::Kind::Circle;
        circle.at = centre;
        circle.radius = 120.0f;
        circle.from = 0.0f;
        circle.clockwise = clockwise;
        circle.Draw(canvas, kColours, 1.0f);
        const float forward = clockwise ? -1.0f : 1.0f;  // degrees, counted anticlockwise
        EXPECT_TRUE(IsFinger(canvas, OnCircle(centre, 120, 0)));
        EXPECT_TRUE(IsFill(canvas, OnCircle(centre, 120, forward * 45)));
        EXPECT_TRUE(IsFill(canvas, OnCircle(centre, 120, forward * 180)));
        // The gap comes just before the start, on the far side of the head.
        EXPECT_FALSE(IsFill(canvas, OnCircle(centre, 120, -forward * 40)));
        EXPECT_TRUE(IsBlank(canvas, centre));
    }
}

// The curved arrow over a tilted phone ends on the side the tilt goes to.
TEST(GestureMarkTest, ATiltPointsToItsSide) {
    const glm::vec2 centre(200, 200);
    for (const int side : {1, -1}) {
        SCOPED_TRACE(side);
        PageCanvas canvas(400, 400);
        GestureMark tilt;
        tilt.kind = GestureMark::Kind::Tilt;
        tilt.at = centre;
        tilt.side = side;
        tilt.Draw(canvas, kColours, 1.0f);
        // Inside the arc, beside its far end, only the wide head reaches.
        const glm::vec2 head = OnCircle(centre, 118, 90 - side * 3);
        const glm::vec2 tail = OnCircle(centre, 118, 90 + side * 3);
        EXPECT_TRUE(IsFill(canvas, head));
        EXPECT_FALSE(IsFill(canvas, tail));
    }
}

TEST(GestureMarkTest, ATapAndAShakeCentreOnTheirPoint) {
    PageCanvas canvas(400, 400);
    GestureMark tap;
    tap.kind = GestureMark::Kind::Tap;
    tap.at = {100, 100};
    tap.Draw(canvas, kColours, 1.0f);
    EXPECT_TRUE(IsFinger(canvas, tap.at));
    EXPECT_TRUE(IsFill(canvas, tap.at + glm::vec2(38, 0)));  // the first ripple

    GestureMark shake;
    shake.kind = GestureMark::Kind::Shake;
    shake.at = {250, 250};
    shake.Draw(canvas, kColours, 1.0f);
    EXPECT_TRUE(IsBlank(canvas, shake.at));                     // the phone is an outline
    EXPECT_TRUE(IsFill(canvas, shake.at + glm::vec2(46, 0)));   // its side
    EXPECT_TRUE(IsFill(canvas, shake.at + glm::vec2(-88, 0)));  // a motion line
}

// A mark drawn on a canvas twice the page's size lands where the page says once shrunk.
TEST(GestureMarkTest, ScaledMarksLandOnThePagePoint) {
    PageCanvas big(800, 400);
    GestureMark swipe;
    swipe.kind = GestureMark::Kind::Swipe;
    swipe.at = {60, 100};
    swipe.to = {340, 100};
    swipe.Draw(big, kColours, 2.0f);
    const PageCanvas page = big.Shrunk(2);
    ASSERT_EQ(page.width(), 400);
    ASSERT_EQ(page.height(), 200);
    EXPECT_TRUE(IsFinger(page, swipe.at));
    EXPECT_TRUE(IsFill(page, {200, 100}));
}

}  // namespace
}  // namespace Trickfield
