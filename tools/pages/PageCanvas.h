#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gles/PictureDecoder.h"

namespace Trickfield {

// A straight-alpha colour, 0..1 a channel.
struct PageColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// How far a point lies outside a shape, in pixels (negative inside). Shapes are combined by
// taking the nearest, so a mark made of several strokes is painted as one piece and a
// see-through layer (the shadow) does not darken where its strokes cross.
using ShapeDistance = std::function<float(glm::vec2)>;

// A picture to draw gesture marks on: RGBA, top row first, points in pixels from the top left.
class PageCanvas {
public:
    PageCanvas(int width, int height);
    // Takes a decoded picture, whose rows run bottom-up.
    static PageCanvas FromPicture(const engine::DecodedPicture& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    PageColour At(int x, int y) const;

    // Paints the shape, grown by `grow` pixels and moved by `offset`, within the box, with its
    // edge smoothed over one pixel.
    void Paint(const ShapeDistance& shape, glm::vec2 boxMin, glm::vec2 boxMax, PageColour colour,
               float grow = 0.0f, glm::vec2 offset = {0.0f, 0.0f});

    // The picture shrunk by a whole factor, each pixel the mean of a factor-by-factor block.
    PageCanvas Shrunk(int factor) const;
    // The picture as a decoded one, rows bottom-up, opaque.
    engine::DecodedPicture ToPicture() const;

private:
    int width_;
    int height_;
    std::vector<float> rgb_;  // three channels a pixel, 0..1
};

// Shape builders, all in the canvas's pixels.
namespace Shapes {
ShapeDistance Disc(glm::vec2 centre, float radius);
ShapeDistance Ring(glm::vec2 centre, float radius, float width);
ShapeDistance Segment(glm::vec2 from, glm::vec2 to, float width);
// An arc from `startDegrees` turning `sweepDegrees` (positive: counter-clockwise on the
// screen), with round ends. Angles count from the right, upwards on the screen.
ShapeDistance Arc(glm::vec2 centre, float radius, float width, float startDegrees,
                  float sweepDegrees);
ShapeDistance Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
// The outline of a box with rounded corners, turned by `degrees` (positive: counter-clockwise
// on the screen).
ShapeDistance BoxOutline(glm::vec2 centre, glm::vec2 halfSize, float corner, float width,
                         float degrees);
ShapeDistance Union(std::vector<ShapeDistance> parts);
}  // namespace Shapes

}  // namespace Trickfield
