/*
 * Draws a gesture mark on a page canvas from shapes given as distance functions. Draw picks the
 * function for the mark's kind, which queues body parts, ripples and fingertips in page pixels on
 * a MarkPainter; the painter converts them to canvas pixels as they arrive. Nothing reaches the
 * canvas until the closing Paint call, which lays the layers down in a fixed order. Angles are in
 * degrees, anticlockwise from the right, so a clockwise sweep is negative.
 */
#include "tools/pages/GestureMark.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

namespace Trickfield {

namespace {

constexpr float kMarkRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Sizes in page pixels, chosen so a mark reads at a glance on a phone.
constexpr float kStroke = 18.0f;
// Also the shortest swipe that is drawn.
constexpr float kHeadLength = 50.0f;
constexpr float kHeadWidth = 62.0f;
constexpr float kFinger = 24.0f;
constexpr float kEdge = 5.0f;
constexpr float kShadowGrow = 7.0f;
constexpr glm::vec2 kShadowDrop{4.0f, 7.0f};
// Half the width and height: the phone is 92 by 160.
constexpr glm::vec2 kPhoneHalf{46.0f, 80.0f};

// Multiplies the colour's own alpha instead of replacing it: 0.5 faded by 0.45 gives 0.225.
PageColour Faded(PageColour colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

// The sine is negated because y grows downwards on the canvas: around (200, 200) with radius 100,
// 90 degrees gives (200, 100), above the centre.
glm::vec2 PointOnCircleAtDegrees(glm::vec2 centre, float radius, float degrees) {
    const float a = degrees * kMarkRadiansPerDegree;
    return centre + radius * glm::vec2(std::cos(a), -std::sin(a));
}

// An arrowhead whose tip is at `tip`, pointing along `direction`.
ShapeDistance Head(glm::vec2 tip, glm::vec2 direction) {
    // The direction needs a length above zero, since normalizing divides by it.
    const glm::vec2 along = glm::normalize(direction);
    const glm::vec2 across(-along.y, along.x);
    const glm::vec2 base = tip - along * kHeadLength;
    // With the tip at (340, 100) pointing right, the base lies at x = 290 and its corners at y =
    // 69 and y = 131.
    return Shapes::Triangle(tip, base + across * (kHeadWidth * 0.5f),
                            base - across * (kHeadWidth * 0.5f));
}

// Builds a mark in page pixels and paints it at the canvas's scale: shadow, rim, body, then
// the fingertip where the finger goes down.
class MarkPainter {
public:
    MarkPainter(PageCanvas& canvas, const MarkColours& colours, float scale)
        : canvas_(canvas), colours_(colours), scale_(scale) {}

    // A body part: `shape` in page pixels, within the page box given.
    void Body(ShapeDistance shape, glm::vec2 boxMin, glm::vec2 boxMax) {
        body_.push_back({Scaled(std::move(shape)), boxMin * scale_, boxMax * scale_});
    }
    void Finger(glm::vec2 at) { fingers_.push_back(at * scale_); }
    void Ripple(glm::vec2 at, float radius, float alpha) {
        ripples_.push_back({at * scale_, radius * scale_, alpha});
    }

    // Paints everything queued so far, from the bottom layer up. Later layers cover earlier ones,
    // so the order of the calls below matters.
    void Paint() {
        std::vector<ShapeDistance> shapes;
        // The bounds start reversed, so the first box replaces both and later ones only widen
        // them.
        glm::vec2 lo(1e9f);
        glm::vec2 hi(-1e9f);
        for (const Part& part : body_) {
            shapes.push_back(part.shape);
            lo = glm::min(lo, part.boxMin);
            hi = glm::max(hi, part.boxMax);
        }
        for (const glm::vec2 finger : fingers_) {
            shapes.push_back(Shapes::Disc(finger, kFinger * scale_));
            lo = glm::min(lo, finger - kFinger * scale_);
            hi = glm::max(hi, finger + kFinger * scale_);
        }
        // One shape for the whole shadow: it is see-through, and parts painted one by one would
        // darken where they overlap.
        const ShapeDistance whole = Shapes::Union(shapes);
        canvas_.Paint(whole, lo, hi, Faded(colours_.shadow, 0.45f), kShadowGrow * scale_,
                      kShadowDrop * scale_);
        if (!body_.empty()) {
            std::vector<ShapeDistance> bodyShapes;
            for (const Part& part : body_) {
                bodyShapes.push_back(part.shape);
            }
            // The rim goes under the fill for all parts together. Painted part by part, the head's
            // rim would draw a line across the shaft.
            const ShapeDistance body = Shapes::Union(bodyShapes);
            canvas_.Paint(body, lo, hi, colours_.edge, kEdge * scale_);
            canvas_.Paint(body, lo, hi, colours_.fill);
        }
        for (const Ripple_& ripple : ripples_) {
            const float width = 5.0f * scale_;
            const glm::vec2 reach(ripple.radius + width);
            canvas_.Paint(Shapes::Ring(ripple.at, ripple.radius, width), ripple.at - reach,
                          ripple.at + reach, Faded(colours_.fill, ripple.alpha),
                          kEdge * 0.5f * scale_);
        }
        // Fingertips come last so that they lie over the start of the shaft. The first disc, grown
        // by the edge width, leaves a ring of the fill colour around the second: radius 29 against
        // 24 in page pixels.
        for (const glm::vec2 finger : fingers_) {
            const float r = kFinger * scale_;
            canvas_.Paint(Shapes::Disc(finger, r), finger - r, finger + r, colours_.fill,
                          kEdge * scale_);
            canvas_.Paint(Shapes::Disc(finger, r), finger - r, finger + r, colours_.finger);
        }
    }

private:
    // Shape and box are both in canvas pixels here, as are the queued ripples and fingers.
    struct Part {
        ShapeDistance shape;
        glm::vec2 boxMin;
        glm::vec2 boxMax;
    };
    struct Ripple_ {
        glm::vec2 at;
        float radius;
        float alpha;
    };

    // Asks the shape at the matching page point, then scales the distance back to canvas pixels,
    // so that rims and soft edges keep their width. At scale 2, canvas point (400, 200) is looked
    // up at (200, 100) and a distance of 3 becomes 6. The scale is copied, so the result does not
    // depend on the painter's lifetime.
    ShapeDistance Scaled(ShapeDistance shape) const {
        const float s = scale_;
        return [shape = std::move(shape), s](glm::vec2 p) { return shape(p / s) * s; };
    }

    // The canvas and the colours are held by reference and must outlive the painter.
    PageCanvas& canvas_;
    const MarkColours& colours_;
    float scale_;
    std::vector<Part> body_;
    std::vector<glm::vec2> fingers_;
    std::vector<Ripple_> ripples_;
};

void AddSwipe(MarkPainter& painter, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // Too short for an arrowhead: nothing is queued, not even the finger. This also keeps a zero
    // length out of the division below.
    if (length < kHeadLength) {
        return;
    }
    // The shaft stops 35 pixels short of the tip, inside the 50-pixel head, so the two join
    // without the shaft's round end showing past the point. A swipe ending at x = 340 has its
    // shaft end at 305 and its head begin at 290.
    const glm::vec2 shaftEnd = to - along / length * (kHeadLength * 0.7f);
    const glm::vec2 reach(kHeadWidth);
    painter.Body(Shapes::Segment(from, shaftEnd, kStroke), glm::min(from, to) - reach,
                 glm::max(from, to) + reach);
    painter.Body(Head(to, along), glm::min(from, to) - reach, glm::max(from, to) + reach);
    painter.Finger(from);
}

// Most of the way round, leaving a gap before the start so the way round shows.
void AddCircle(MarkPainter& painter, glm::vec2 centre, float radius, float start, bool clockwise) {
    constexpr float kTurn = 290.0f;
    const float sweep = clockwise ? -kTurn : kTurn;
    // The angle that 35 pixels take up on this circle; the shaft stops that much early, under the
    // head. For radius 120 it is about 16.7 degrees, so a clockwise shaft sweeps -273.3 of the
    // -290.
    const float headDegrees = kHeadLength * 0.7f / radius / kMarkRadiansPerDegree;
    const float shaftSweep = clockwise ? sweep + headDegrees : sweep - headDegrees;
    const glm::vec2 reach(radius + kHeadWidth);
    painter.Body(Shapes::Arc(centre, radius, kStroke, start, shaftSweep), centre - reach,
                 centre + reach);
    // The head sits on the circle, pointing along it.
    const float endDegrees = start + sweep;
    const glm::vec2 tip = PointOnCircleAtDegrees(centre, radius, endDegrees);
    // A point 12 degrees behind the tip, so that the line from it to the tip gives the head its
    // direction. Clockwise angles fall, so behind means adding: from start 0 the tip is at -290
    // and this point at -278.
    const glm::vec2 back =
        PointOnCircleAtDegrees(centre, radius, endDegrees + (clockwise ? 12.0f : -12.0f));
    painter.Body(Head(tip, tip - back), centre - reach, centre + reach);
    painter.Finger(PointOnCircleAtDegrees(centre, radius, start));
}

void AddTap(MarkPainter& painter, glm::vec2 at) {
    painter.Finger(at);
    painter.Ripple(at, 38.0f, 0.95f);
    painter.Ripple(at, 56.0f, 0.55f);
}

void AddPhone(MarkPainter& painter, glm::vec2 centre, float degrees) {
    // A square box from the half-height, so it serves whichever way the phone is turned.
    const glm::vec2 reach(kPhoneHalf.y + kStroke);
    painter.Body(Shapes::BoxOutline(centre, kPhoneHalf, 16.0f, 12.0f, degrees), centre - reach,
                 centre + reach);
    // The home button, so the phone reads the right way up.
    const glm::vec2 down = PointOnCircleAtDegrees({0.0f, 0.0f}, 1.0f, degrees - 90.0f);
    // "Down" turns with the phone: upright, the button is 58 pixels straight below the centre; at
    // -24 degrees it swings to the left as the top leans right.
    painter.Body(Shapes::Disc(centre + down * (kPhoneHalf.y - 22.0f), 8.0f), centre - reach,
                 centre + reach);
}

void AddShake(MarkPainter& painter, glm::vec2 centre) {
    AddPhone(painter, centre, 0.0f);
    const glm::vec2 reach(150.0f);
    // Two motion lines on each side, each arc centred on its side: from -22 to 22 degrees on the
    // right. Both radii exceed the phone's half-width of 46, leaving a space between.
    for (const float side : {0.0f, 180.0f}) {
        for (const float radius : {88.0f, 118.0f}) {
            painter.Body(Shapes::Arc(centre, radius, 10.0f, side - 22.0f, 44.0f), centre - reach,
                         centre + reach);
        }
    }
}

// The phone turned to the side, with a curved arrow over it from upright to the tilt.
void AddTilt(MarkPainter& painter, glm::vec2 centre, int side) {
    // Negative degrees lean clockwise, to the right; a side of 0 counts as right.
    const float lean = side >= 0 ? -24.0f : 24.0f;
    AddPhone(painter, centre, lean);
    constexpr float kRadius = 130.0f;
    const float sweep = side >= 0 ? -44.0f : 44.0f;
    const float headDegrees = kHeadLength * 0.7f / kRadius / kMarkRadiansPerDegree;
    const glm::vec2 reach(kRadius + kHeadWidth);
    // Half the sweep on each side of straight up: to the right, the arrow runs from 112 degrees to
    // 68.
    const float start = 90.0f - sweep * 0.5f;
    // The sweep is shortened in size to end under the head, whichever its sign: to the right, -44
    // becomes about -28.6.
    painter.Body(Shapes::Arc(centre, kRadius, kStroke, start,
                             sweep + (side >= 0 ? headDegrees : -headDegrees)),
                 centre - reach, centre + reach);
    const float end = start + sweep;
    const glm::vec2 tip = PointOnCircleAtDegrees(centre, kRadius, end);
    const glm::vec2 back =
        PointOnCircleAtDegrees(centre, kRadius, end + (side >= 0 ? 12.0f : -12.0f));
    painter.Body(Head(tip, tip - back), centre - reach, centre + reach);
}

}  // namespace

// Each kind reads only its own fields of the mark, and the painter lives for this one call.
void GestureMark::Draw(PageCanvas& canvas, const MarkColours& colours, float scale) const {
    MarkPainter painter(canvas, colours, scale);
    switch (kind) {
        case Kind::Swipe:
            AddSwipe(painter, at, to);
            break;
        case Kind::Circle:
            AddCircle(painter, at, radius, from, clockwise);
            break;
        case Kind::Tap:
            AddTap(painter, at);
            break;
        case Kind::Shake:
            AddShake(painter, at);
            break;
        case Kind::Tilt:
            AddTilt(painter, at, side);
            break;
    }
    painter.Paint();
}

// Matches the whole name, case included. An unknown name returns false and leaves `kind` as it
// was.
bool ReadMarkKind(const std::string& name, GestureMark::Kind& kind) {
    static constexpr std::pair<const char*, GestureMark::Kind> kNames[] = {
        {"swipe", GestureMark::Kind::Swipe},
        {"circle", GestureMark::Kind::Circle},
        {"tap", GestureMark::Kind::Tap},
        {"shake", GestureMark::Kind::Shake},
        {"tilt", GestureMark::Kind::Tilt}};
    for (const auto& [text, value] : kNames) {
        if (name == text) {
            kind = value;
            return true;
        }
    }
    return false;
}

}  // namespace Trickfield
