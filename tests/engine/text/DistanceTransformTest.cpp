/*
 * Checks DistanceTransform, which turns coverage bytes into one signed distance per cell: positive
 * on ink, negative off it, with the outline half a cell beyond the last ink centre. Small drawn
 * shapes become coverage in one helper and are solved by a slow search over pairs of cells in
 * another, and that answer is the yardstick for the class. Two further tests need no search:
 * bitmaps without an outline, and a large square whose distances follow from geometry.
 */
#include "engine/text/DistanceTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// The height is not stored but derived from the number of cells, so a drawing needs whole rows.
struct Shape {
    const char* name;
    int width;
    std::string cells;  // row by row: '#' full ink, '+' just over half, '-' just under, '.' none
};

std::vector<std::uint8_t> Coverage(const Shape& shape) {
    std::vector<std::uint8_t> coverage;
    for (const char c : shape.cells) {
        // 128 and 127 sit on either side of the cut in BruteForce, so '+' counts as ink and '-'
        // does not.
        coverage.push_back(c == '#' ? 255 : c == '+' ? 128 : c == '-' ? 127 : 0);
    }
    return coverage;
}

// Every cell against every cell of the other kind.
std::vector<float> BruteForce(const std::vector<std::uint8_t>& coverage, int width, int height) {
    std::vector<float> distances;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool ink = coverage[static_cast<std::size_t>(y * width + x)] >= 128;
            // Stays infinite when the bitmap holds only one kind of cell; the result is then
            // +infinity for ink and -infinity for no ink.
            float nearest = std::numeric_limits<float>::infinity();
            for (int v = 0; v < height; ++v) {
                for (int u = 0; u < width; ++u) {
                    if ((coverage[static_cast<std::size_t>(v * width + u)] >= 128) != ink) {
                        nearest = std::min(nearest, std::hypot(static_cast<float>(u - x),
                                                               static_cast<float>(v - y)));
                    }
                }
            }
            // The outline lies half a cell short of the nearest centre of the other kind. For a
            // lone pixel that gives 1 - 0.5 = 0.5 on it, -0.5 beside it and 0.5 - 1.414 = -0.914
            // diagonally.
            distances.push_back(ink ? nearest - 0.5f : 0.5f - nearest);
        }
    }
    return distances;
}

TEST(DistanceTransformTest, MatchesEveryCellAgainstEveryCell) {
    const Shape shapes[] = {
        {"filled square", 7,
         "......."
         "......."
         ".###..."
         ".###..."
         ".###..."
         "......."
         "......."},
        {"single pixel", 5,
         ".........."
         "..#.."
         ".........."},
        {"pixel in a corner", 4,
         "#..."
         "...."
         "...."
         "...."},
        {"hole in a block", 5,
         "#####"
         "#####"
         "##.##"
         "#####"
         "#####"},
        {"two blobs far apart", 9,
         "#........"
         "........."
         "........."
         "........+"},
        {"half coverage counts as ink", 4,
         "...."
         ".+-."
         "...."
         "...."},
        {"one row", 6, "..#..#"},
        {"one column", 1,
         "."
         "."
         "#"
         "."
         "."
         "."},
        {"diagonal", 6,
         "#....."
         ".#...."
         "..#..."
         "...#.."
         "....#."
         ".....#"},
    };
    // One object serves bitmaps of different sizes in turn, so values left over from an earlier
    // one would show up as mismatches.
    DistanceTransform transform;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const int height = static_cast<int>(shape.cells.size()) / shape.width;
        // Catches a drawing with a broken row: 26 cells at width 5 give height 5, and 25 is not
        // 26.
        ASSERT_EQ(static_cast<int>(shape.cells.size()), shape.width * height);
        const std::vector<std::uint8_t> coverage = Coverage(shape);
        const std::vector<float> expected = BruteForce(coverage, shape.width, height);
        const std::vector<float>& distances = transform.Compute(coverage, shape.width, height);
        ASSERT_EQ(distances.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(distances[i], expected[i], 1e-4f) << "cell " << i;
        }
    }
}

TEST(DistanceTransformTest, BitmapsOfOneKindAreInfinitelyFarFromAnOutline) {
    DistanceTransform transform;
    const std::vector<std::uint8_t> empty(12, 0);
    for (const float distance : transform.Compute(empty, 4, 3)) {
        EXPECT_EQ(distance, -std::numeric_limits<float>::infinity());
    }
    const std::vector<std::uint8_t> full(12, 255);
    for (const float distance : transform.Compute(full, 3, 4)) {
        EXPECT_EQ(distance, std::numeric_limits<float>::infinity());
    }
    // A width of zero must give no distances, even though the buffer has 12 cells.
    EXPECT_TRUE(transform.Compute(full, 0, 4).empty());
}

TEST(DistanceTransformTest, LargeSquareMatchesTheExactDistanceToItsSides) {
    // A square of ink cells 10..29 in a 40 x 40 bitmap: its outline is at 9.5 and 29.5 from the
    // centres, so along the middle row the field is a tent, and past a corner it is radial.
    constexpr int kSize = 40;
    std::vector<std::uint8_t> coverage(kSize * kSize, 0);
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x) {
            coverage[static_cast<std::size_t>(y * kSize + x)] = 255;
        }
    }
    DistanceTransform transform;
    const std::vector<float>& distances = transform.Compute(coverage, kSize, kSize);
    const auto at = [&distances](int x, int y) {
        return distances[static_cast<std::size_t>(y * kSize + x)];
    };
    for (int x = 0; x < kSize; ++x) {
        // Gives -9.5 at x 0, 0.5 at x 10 and 9.5 at x 19 and 20. This holds on row 20 because the
        // nearer horizontal side, at 29.5, is also 9.5 away and so never closer than toSide.
        const float toSide = std::min(static_cast<float>(x) - 9.5f, 29.5f - static_cast<float>(x));
        EXPECT_NEAR(at(x, 20), toSide, 1e-4f) << "x " << x;
    }
    // Past a corner the nearest ink is the corner cell: (10, 10) from here, and (29, 29) from (39,
    // 35), which is 10 across and 6 down.
    EXPECT_NEAR(at(0, 0), 0.5f - std::hypot(10.0f, 10.0f), 1e-4f);
    EXPECT_NEAR(at(39, 35), 0.5f - std::hypot(10.0f, 6.0f), 1e-4f);
}

}  // namespace
}  // namespace engine
