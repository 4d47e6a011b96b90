#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Signed distances from the centre of each cell of a coverage bitmap to the outline of its ink,
// in cells: positive inside, negative outside. A cell counts as ink from half coverage up; the
// outline runs half a cell beyond the centres of the outermost ink cells. Exact Euclidean
// distances in time linear in the cells (lower envelopes of parabolas, one row then one column
// at a time), so whole glyph sets can be done at start-up. Keeps its buffers between calls.
class DistanceTransform {
public:
    // Returns width * height distances, row by row; +infinity everywhere for a bitmap that is all
    // ink and -infinity for one without any.
    const std::vector<float>& Compute(std::span<const std::uint8_t> coverage, int width,
                                      int height);

private:
    // Squared distance of each cell to the nearest cell whose ink matches `ink`, into `out`.
    void SquaredToNearest(std::span<const std::uint8_t> coverage, bool ink,
                          std::vector<float>& out);
    // One line of `count` values `stride` apart, replaced by min over q of (p - q)^2 + f(q).
    void Envelope(float* line, int count, int stride);

    int width_ = 0;
    int height_ = 0;
    std::vector<float> distances_;
    std::vector<float> toInk_;
    std::vector<float> toClear_;
    std::vector<float> values_;  // scratch for one line
    std::vector<int> vertices_;
    std::vector<float> bounds_;
};

}  // namespace engine
