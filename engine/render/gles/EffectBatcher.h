#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gles/GlErrorLog.h"

namespace engine {

// One corner of a particle quad or trail segment. The vertex shader turns it to face the camera,
// so the same vertices serve every view.
struct EffectVertex {
    glm::vec3 center{0.0f};  // the particle's centre, or the trail point
    glm::vec3 axis{0.0f};    // a trail's direction at the point; zero for a particle
    // A particle: the corner's offset along the camera's right and up, in world units. A trail:
    // the offset across the ribbon in x.
    glm::vec2 offset{0.0f};
    glm::vec2 uv{0.0f};                   // -1..1 across the quad (a trail: across in x)
    std::array<std::uint8_t, 4> color{};  // straight alpha
    std::array<std::uint8_t, 4> flags{};  // [0]: 1 for a trail; [1]: 1 when it adds light
};

// Turns the particle batches and trails of a draw list into quads: a particle is one, a trail
// one per segment between two of its points. Trails come first, then particles, in list order.
class EffectBatcher {
public:
    explicit EffectBatcher(GlErrorLog& errors);

    void Build(const DrawList& list);

    const std::vector<EffectVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    void AddTrail(const TrailStrip& trail);
    void AddParticles(const ParticleBatch& batch);

    GlErrorLog& errors_;
    std::vector<EffectVertex> vertices_;
    std::vector<glm::vec3> tangents_;
};

}  // namespace engine
