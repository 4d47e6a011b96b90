/*
 * Keeps a picture as floating-point RGB and paints shapes into it, a shape being a function from a
 * point to its distance from an edge. The usual path is FromPicture, Paint calls at the large
 * size, Shrunk, then ToPicture. The two conversions each flip the rows, because the canvas counts
 * y downwards. The Shapes builders return closures that hold their geometry by value, and Paint
 * calls one per pixel of its box and turns distance into coverage. Paint blends over what is
 * already there, so the order of calls decides what lies on top.
 */
#include "tools/pages/PageCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace Trickfield {

namespace {

constexpr float kCanvasRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Offset of a pixel's first channel: x 2, y 1 in a canvas 4 wide gives (4 + 2) * 3 = 18. Nothing
// is checked here, so callers must keep x and y within the canvas.
std::size_t Index(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           3;
}

// A point on the screen at an angle counted from the right, upwards (screen y runs down).
glm::vec2 PointOnCircle(glm::vec2 centre, float radius, float radians) {
    return centre + radius * glm::vec2(std::cos(radians), -std::sin(radians));
}

// The sign tells on which side of a the vector b lies: (1, 0) with (0, 1) gives 1, a clockwise
// turn on a y-down screen.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 along = b - a;
    const float length2 = glm::dot(along, along);
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives 1.3, cut to 1, and so a distance of 5. A segment of no length would divide by zero, so
    // it counts as its start point.
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(p - a, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * along));
}

}  // namespace

// A negative size becomes an empty canvas. The buffer is sized from the members, not the
// arguments, which relies on width_ and height_ being declared before rgb_. It starts black, and
// Shrunk needs those zeros to add onto.
PageCanvas::PageCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgb_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0.0f) {}

PageCanvas PageCanvas::FromPicture(const engine::DecodedPicture& picture) {
    PageCanvas canvas(picture.width, picture.height);
    for (int y = 0; y < canvas.height_; ++y) {
        const int row = canvas.height_ - 1 - y;
        for (int x = 0; x < canvas.width_; ++x) {
            const std::size_t from = (static_cast<std::size_t>(row) * canvas.width_ + x) * 4;
            const std::size_t to = Index(x, y, canvas.width_);
            for (int c = 0; c < 3; ++c) {
                // The source has four bytes a pixel and only three are taken, so the picture's
                // alpha is dropped.
                canvas.rgb_[to + c] = picture.rgba[from + c] / 255.0f;
            }
        }
    }
    return canvas;
}

PageColour PageCanvas::At(int x, int y) const {
    const std::size_t i = Index(x, y, width_);
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2], 1.0f};
}

void PageCanvas::Paint(const ShapeDistance& shape, glm::vec2 boxMin, glm::vec2 boxMax,
                       PageColour colour, float grow, glm::vec2 offset) {
    // The extra pixel leaves room for the smoothed edge, which would otherwise be cut off at the
    // box.
    const float reach = grow + 1.0f;
    // The limits are clipped to the canvas, which keeps Index in range. A box wholly outside ends
    // up with its start past its end, so the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x + offset.x - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(boxMin.y + offset.y - reach)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(boxMax.x + offset.x + reach)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(boxMax.y + offset.y + reach)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 centre(x + 0.5f, y + 0.5f);
            // Moving the sample point back by the offset moves the shape forward, and taking
            // `grow` off the distance pushes its edge outwards.
            const float distance = shape(centre - offset) - grow;
            // A pixel centre right on the edge is half covered, and half a pixel either way makes
            // it full or empty. With an alpha of 0.4, the edge pixel gets 0.2.
            const float cover = std::clamp(0.5f - distance, 0.0f, 1.0f) * colour.a;
            if (cover <= 0.0f) {
                continue;
            }
            const std::size_t i = Index(x, y, width_);
            rgb_[i] += (colour.r - rgb_[i]) * cover;
            rgb_[i + 1] += (colour.g - rgb_[i + 1]) * cover;
            rgb_[i + 2] += (colour.b - rgb_[i + 2]) * cover;
        }
    }
}

PageCanvas PageCanvas::Shrunk(int factor) const {
    factor = std::max(factor, 1);
    // Whole division drops leftover columns and rows at the right and bottom: a width of 10 shrunk
    // by 4 gives 2, and the last two columns are ignored.
    PageCanvas small(width_ / factor, height_ / factor);
    const float share = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < small.height_; ++y) {
        for (int x = 0; x < small.width_; ++x) {
            const std::size_t to = Index(x, y, small.width_);
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const std::size_t from = Index(x * factor + dx, y * factor + dy, width_);
                    for (int c = 0; c < 3; ++c) {
                        small.rgb_[to + c] += rgb_[from + c] * share;
                    }
                }
            }
        }
    }
    return small;
}

engine::DecodedPicture PageCanvas::ToPicture() const {
    engine::DecodedPicture picture;
    picture.width = width_;
    picture.height = height_;
    picture.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const int row = height_ - 1 - y;
        for (int x = 0; x < width_; ++x) {
            const std::size_t from = Index(x, y, width_);
            const std::size_t to = (static_cast<std::size_t>(row) * width_ + x) * 4;
            for (int c = 0; c < 3; ++c) {
                // Clamped before scaling so that the rounded value fits a byte; summed shares can
                // drift slightly past 1.
                const float value = std::clamp(rgb_[from + c], 0.0f, 1.0f);
                picture.rgba[to + c] = static_cast<std::uint8_t>(std::lround(value * 255.0f));
            }
            picture.rgba[to + 3] = 255;
        }
    }
    return picture;
}

namespace Shapes {

ShapeDistance Disc(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

// Measured from the ring's middle line: with radius 10 and width 4, a point 10 from the centre
// gives -2 and one 13 away gives 1.
ShapeDistance Ring(glm::vec2 centre, float radius, float width) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; };
}

ShapeDistance Segment(glm::vec2 from, glm::vec2 to, float width) {
    return [=](glm::vec2 p) { return SegmentDistance(p, from, to) - width * 0.5f; };
}

ShapeDistance Arc(glm::vec2 centre, float radius, float width, float startDegrees,
                  float sweepDegrees) {
    const float start = startDegrees * kCanvasRadiansPerDegree;
    const float sweep = sweepDegrees * kCanvasRadiansPerDegree;
    const glm::vec2 first = PointOnCircle(centre, radius, start);
    const glm::vec2 last = PointOnCircle(centre, radius, start + sweep);
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        float angle = std::atan2(-d.y, d.x);
        // How far round from the start, in the arc's own turning sense.
        float along = sweep >= 0.0f ? angle - start : start - angle;
        // fmod keeps the sign, so a negative result gets a full turn added. For a start of 90
        // degrees and a sweep of -180, a point at 0 is 90 along and on the arc, while one at 180
        // comes to 270 and is past its end.
        along = std::fmod(along, 2.0f * std::numbers::pi_v<float>);
        if (along < 0.0f) {
            along += 2.0f * std::numbers::pi_v<float>;
        }
        float distance = 0.0f;
        if (along <= std::abs(sweep)) {
            distance = std::abs(glm::length(d) - radius);
        } else {
            // Beyond the sweep the nearer end point counts, which makes the round ends.
            distance = std::min(glm::length(p - first), glm::length(p - last));
        }
        return distance - width * 0.5f;
    };
}

ShapeDistance Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Wound one way whatever order the corners come in, so "inside" is the same side of
    // every edge.
    if (Cross(b - a, c - a) < 0.0f) {
        // Must happen before the lambda copies the corners, as its inside test expects three
        // non-negative cross products.
        std::swap(b, c);
    }
    return [=](glm::vec2 p) {
        const float edge = std::min(
            {SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
        const bool inside = Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f &&
                            Cross(a - c, p - c) >= 0.0f;
        return inside ? -edge : edge;
    };
}

ShapeDistance BoxOutline(glm::vec2 centre, glm::vec2 halfSize, float corner, float width,
                         float degrees) {
    const float turn = degrees * kCanvasRadiansPerDegree;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    return [=](glm::vec2 p) {
        // Into the box's own frame: undo the turn (counter-clockwise on a y-down screen).
        const glm::vec2 d = p - centre;
        const glm::vec2 local(c * d.x - s * d.y, s * d.x + c * d.y);
        // Taking absolute values folds the box into one quarter, and q is measured from a box
        // smaller by the corner radius.
        const glm::vec2 q = glm::abs(local) - (halfSize - glm::vec2(corner));
        const float outside = glm::length(glm::max(q, glm::vec2(0.0f)));
        const float inside = std::min(std::max(q.x, q.y), 0.0f);
        // The absolute value turns a filled box into an outline, half its width on either side of
        // the edge. With half size 10, no corner and width 2, a point on the edge gives -1 and the
        // centre gives 9.
        return std::abs(outside + inside - corner) - width * 0.5f;
    };
}

ShapeDistance Union(std::vector<ShapeDistance> parts) {
    return [parts = std::move(parts)](glm::vec2 p) {
        // With no parts this large distance is returned, so Paint covers nothing.
        float nearest = 1e9f;
        for (const ShapeDistance& part : parts) {
            nearest = std::min(nearest, part(p));
        }
        return nearest;
    };
}

}  // namespace Shapes

}  // namespace Trickfield
