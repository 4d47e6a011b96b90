#include <gtest/gtest.h>

#include "tools/pages/PageCanvas.h"

namespace Trickfield {
namespace {

// Decoded pictures and PNG frames count rows from the bottom, the canvas from the top: a page
// must not come out upside down.
TEST(PageCanvasTest, KeepsTheTopAtTheTopThroughDecodedPictures) {
    engine::DecodedPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.rgba = {0,   0,   0,   255, 0, 0, 0, 255,   // bottom row
                    255, 255, 255, 255, 0, 0, 0, 255};  // top row: white on the left
    const PageCanvas canvas = PageCanvas::FromPicture(picture);
    EXPECT_FLOAT_EQ(canvas.At(0, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(0, 1).r, 0.0f);
    EXPECT_EQ(canvas.ToPicture().rgba, picture.rgba);
}

TEST(PageCanvasTest, ShrinkingAveragesEachBlock) {
    PageCanvas canvas(4, 2);
    // The left half white: shrunk by two, the left pixel is white and the right one black.
    canvas.Paint(Shapes::Union({[](glm::vec2 p) { return p.x < 2.0f ? -10.0f : 10.0f; }}), {0, 0},
                 {4, 2}, {1, 1, 1, 1});
    const PageCanvas small = canvas.Shrunk(2);
    ASSERT_EQ(small.width(), 2);
    ASSERT_EQ(small.height(), 1);
    EXPECT_FLOAT_EQ(small.At(0, 0).g, 1.0f);
    EXPECT_FLOAT_EQ(small.At(1, 0).g, 0.0f);
}

// Edges are smoothed over a pixel and a see-through colour blends with what lies below.
TEST(PageCanvasTest, PaintsEdgesSoftlyAndBlendsAlpha) {
    PageCanvas canvas(20, 1);
    canvas.Paint(Shapes::Segment({0.0f, 0.5f}, {10.0f, 0.5f}, 3.0f), {0, 0}, {20, 1},
                 {1, 0, 0, 0.5f});
    EXPECT_FLOAT_EQ(canvas.At(5, 0).r, 0.5f);
    // The segment's round end reaches x = 11.5, the centre of pixel 11: that pixel is half in.
    EXPECT_NEAR(canvas.At(10, 0).r, 0.5f, 1e-5f);
    EXPECT_NEAR(canvas.At(11, 0).r, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(canvas.At(12, 0).r, 0.0f);
}

}  // namespace
}  // namespace Trickfield
