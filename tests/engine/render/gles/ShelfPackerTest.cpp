/*
 * Checks through Place that a square page gives out spots inside its bounds and without overlap,
 * and that a size which cannot be placed gets an empty result.
 */
#include "engine/render/gles/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Placed {
    glm::ivec2 at;
    glm::ivec2 size;
};

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x 100
// and one starting there are fine.
bool Overlap(const Placed& a, const Placed& b) {
    return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && a.at.y < b.at.y + b.size.y &&
           b.at.y < a.at.y + a.size.y;
}

TEST(ShelfPacker, PlacesMixedSizesInsideThePageWithoutOverlap) {
    ShelfPacker packer(256);
    std::vector<Placed> placed;
    const glm::ivec2 sizes[] = {{100, 60}, {30, 30}, {120, 20}, {50, 60},
                                {10, 10},  {256, 8}, {70, 58}};
    for (int round = 0; round < 3; ++round) {
        for (const glm::ivec2 size : sizes) {
            if (auto at = packer.Place(size)) {
                placed.push_back({*at, size});
            }
        }
    }
    // Three rounds of seven make 21 tries. Their area, 55524 of 65536 pixels, would fit, but
    // shelves waste space, so 14 placements are enough.
    ASSERT_GE(placed.size(), 14u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        EXPECT_GE(p.at.x, 0);
        EXPECT_GE(p.at.y, 0);
        EXPECT_LE(p.at.x + p.size.x, 256);
        EXPECT_LE(p.at.y + p.size.y, 256);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(Overlap(p, placed[j])) << i << " and " << j;
        }
    }
}

TEST(ShelfPacker, RefusesWhatDoesNotFit) {
    ShelfPacker packer(64);
    EXPECT_FALSE(packer.Place({65, 10}));
    // A zero width is refused even though the page is still empty.
    EXPECT_FALSE(packer.Place({0, 10}));
    EXPECT_TRUE(packer.Place({64, 64}));
    EXPECT_FALSE(packer.Place({1, 1}));  // the page is full
}

}  // namespace
}  // namespace engine
