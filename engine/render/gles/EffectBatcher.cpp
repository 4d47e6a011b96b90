/*
 * Expands trails and particles on the CPU into one flat vertex array, four vertices to a quad.
 * Build refills the array from scratch, and both adders append to it in the same corner order
 * (left then right at one end, then at the other), so a single repeating index pattern fits them
 * all. Nothing here depends on a camera; the vertices carry centres, axes and offsets instead of
 * final corners.
 */
#include "engine/render/gles/EffectBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/gles/ColorBytes.h"

namespace engine {

EffectBatcher::EffectBatcher(GlErrorLog& errors) : errors_(errors) {
    vertices_.reserve(4096);
    tangents_.reserve(256);
}

void EffectBatcher::Build(const DrawList& list) {
    vertices_.clear();
    for (const TrailStrip& trail : list.trails) {
        AddTrail(trail);
    }
    for (const ParticleBatch& batch : list.particles) {
        AddParticles(batch);
    }
}

void EffectBatcher::AddTrail(const TrailStrip& trail) {
    // One segment takes two points. This also keeps `count - 1`, a divisor further down, above
    // zero.
    if (trail.count < 2) {
        return;
    }
    if (trail.points == nullptr) {
        errors_.Once("trail without points",
                     "A trail in the draw list has a point count but no points: not drawn.");
        return;
    }
    // The direction at each point, from its neighbours; where two points coincide the last good
    // direction carries on.
    tangents_.clear();
    glm::vec3 last{0.0f};
    for (std::size_t i = 0; i < trail.count; ++i) {
        // Neighbours are clamped at the ends: with three points the directions run 0 to 1, 0 to 2
        // and 1 to 2.
        const glm::vec3& before = trail.points[i == 0 ? 0 : i - 1].position;
        const glm::vec3& after = trail.points[std::min(i + 1, trail.count - 1)].position;
        const glm::vec3 direction = after - before;
        const float length = glm::length(direction);
        if (length > 1e-6f) {
            last = direction / length;
        }
        tangents_.push_back(last);
    }
    if (last == glm::vec3(0.0f)) {
        return;  // every point in one place: nothing to see
    }
    for (std::size_t i = 0; i + 1 < trail.count; ++i) {
        // The fraction goes by point index, not by distance: with five points, segment 1 runs from
        // 0.25 to 0.5.
        const float along[2] = {static_cast<float>(i) / static_cast<float>(trail.count - 1),
                                static_cast<float>(i + 1) / static_cast<float>(trail.count - 1)};
        for (std::size_t end = 0; end < 2; ++end) {
            const DrawTrailPoint& point = trail.points[i + end];
            // Points that coincide at the very start had no earlier direction to carry on and were
            // stored as zero, so they borrow the trail's final one.
            const glm::vec3 tangent =
                tangents_[i + end] != glm::vec3(0.0f) ? tangents_[i + end] : last;
            for (const float side : {-1.0f, 1.0f}) {
                EffectVertex& vertex = vertices_.emplace_back();
                vertex.center = point.position;
                vertex.axis = tangent;
                vertex.offset = {side * point.width * 0.5f, 0.0f};
                vertex.uv = {side, along[end]};
                vertex.color = ToColorBytes(point.color);
                vertex.flags = {1, static_cast<std::uint8_t>(trail.additive ? 1 : 0), 0, 0};
            }
        }
    }
}

void EffectBatcher::AddParticles(const ParticleBatch& batch) {
    if (batch.count == 0) {
        return;
    }
    if (batch.particles == nullptr) {
        errors_.Once("particles without data",
                     "A particle batch in the draw list has a count but no particles: not drawn.");
        return;
    }
    constexpr glm::vec2 kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    for (std::size_t i = 0; i < batch.count; ++i) {
        const DrawParticle& particle = batch.particles[i];
        // Skipped particles take no vertices, so the quad count can be lower than the batch's
        // count.
        if (particle.size <= 0.0f || particle.color.a <= 0.0f) {
            continue;
        }
        const float cosine = std::cos(particle.rotation);
        const float sine = std::sin(particle.rotation);
        const float half = particle.size * 0.5f;
        for (const glm::vec2& corner : kCorners) {
            EffectVertex& vertex = vertices_.emplace_back();
            vertex.center = particle.position;
            // A plain 2D rotation, then scaling: at a quarter turn the corner (1, -1) becomes (1,
            // 1) times half the size. The uv keeps the unrotated corner, so the picture turns with
            // the quad.
            vertex.offset = glm::vec2(corner.x * cosine - corner.y * sine,
                                      corner.x * sine + corner.y * cosine) *
                            half;
            vertex.uv = corner;
            vertex.color = ToColorBytes(particle.color);
            vertex.flags = {0, static_cast<std::uint8_t>(batch.additive ? 1 : 0), 0, 0};
        }
    }
}

}  // namespace engine
