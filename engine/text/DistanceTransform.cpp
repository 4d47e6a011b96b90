/*
 * Turns a coverage bitmap into signed distances by running one squared distance transform twice,
 * to the nearest ink cell and to the nearest clear cell. Each run seeds the cells with 0 or kFar,
 * then Envelope works in place along the rows and after that along the columns, so the second
 * sweep adds its squared offsets to the first one's results. Compute combines both runs. Its
 * result refers to a member buffer that the next call overwrites.
 */
#include "engine/text/DistanceTransform.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace engine {
namespace {

// Stands in for "no such cell": large enough never to win, small enough that sums stay finite.
constexpr float kFar = 1e20f;
constexpr std::uint8_t kHalfCoverage = 128;

}  // namespace

const std::vector<float>& DistanceTransform::Compute(std::span<const std::uint8_t> coverage,
                                                     int width, int height) {
    width_ = width;
    height_ = height;
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    distances_.assign(cells, 0.0f);
    if (cells == 0 || coverage.size() < cells) {
        distances_.clear();
        return distances_;
    }
    SquaredToNearest(coverage, true, toInk_);
    SquaredToNearest(coverage, false, toClear_);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < cells; ++i) {
        if (coverage[i] >= kHalfCoverage) {
            // The outline lies midway between neighbouring centres. An ink cell beside a clear one
            // has squared distance 1 and gets 1 - 0.5 = 0.5, and the clear cell gets -0.5.
            distances_[i] = toClear_[i] >= kFar ? kInfinity : std::sqrt(toClear_[i]) - 0.5f;
        } else {
            distances_[i] = toInk_[i] >= kFar ? -kInfinity : 0.5f - std::sqrt(toInk_[i]);
        }
    }
    return distances_;
}

void DistanceTransform::SquaredToNearest(std::span<const std::uint8_t> coverage, bool ink,
                                         std::vector<float>& out) {
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    out.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        out[i] = (coverage[i] >= kHalfCoverage) == ink ? 0.0f : kFar;
    }
    for (int y = 0; y < height_; ++y) {
        Envelope(out.data() + static_cast<std::ptrdiff_t>(y) * width_, width_, 1);
    }
    for (int x = 0; x < width_; ++x) {
        Envelope(out.data() + x, height_, width_);
    }
}

void DistanceTransform::Envelope(float* line, int count, int stride) {
    const auto size = static_cast<std::size_t>(count);
    values_.resize(size);
    vertices_.resize(size);
    bounds_.resize(size + 1);
    // The line is copied because the results overwrite it while the old values are still needed.
    for (int i = 0; i < count; ++i) {
        values_[static_cast<std::size_t>(i)] = line[static_cast<std::ptrdiff_t>(i) * stride];
    }
    const auto f = [this](int q) { return values_[static_cast<std::size_t>(q)]; };
    // Where the parabolas rooted at q and at r (r < q) cross.
    const auto crossing = [&f](int q, int r) {
        const auto fq = static_cast<float>(q);
        const auto fr = static_cast<float>(r);
        return ((f(q) + fq * fq) - (f(r) + fr * fr)) / (2.0f * (fq - fr));
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    std::size_t k = 0;
    vertices_[0] = 0;
    bounds_[0] = -kInfinity;
    bounds_[1] = kInfinity;
    for (int q = 1; q < count; ++q) {
        float s = crossing(q, vertices_[k]);
        // A new parabola that crosses the last one at or before the start of its range hides it
        // completely, so the last one is dropped. Roots 0 and 4 with equal values cross at 16 / 8
        // = 2.
        while (s <= bounds_[k]) {
            --k;  // bounds_[0] is -infinity, so this stops at the first parabola
            s = crossing(q, vertices_[k]);
        }
        ++k;
        vertices_[k] = q;
        bounds_[k] = s;
        bounds_[k + 1] = kInfinity;
    }
    k = 0;
    for (int p = 0; p < count; ++p) {
        const auto fp = static_cast<float>(p);
        // k only moves forward as p grows, which keeps the pass linear; the infinite last bound
        // stops it.
        while (bounds_[k + 1] < fp) {
            ++k;
        }
        const int q = vertices_[k];
        const float dx = fp - static_cast<float>(q);
        line[static_cast<std::ptrdiff_t>(p) * stride] = dx * dx + f(q);
    }
}

}  // namespace engine
