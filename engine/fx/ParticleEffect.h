#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/fx/EffectPoints.h"
#include "engine/scene/Component.h"

namespace engine {

// How an effect makes its particles. Particles start inside a sphere of `radius` around the
// object (or on a ring of that radius in the object's x-y plane), fly off along the object's up
// axis within `spread` degrees, slow down by `drag`, fall by `gravity`, and fade from
// `startColor` to `endColor` while their size goes from `startSize` to `endSize`.
struct ParticleSettings {
    float rate = 30.0f;  // particles per second while playing
    int burst = 0;       // particles made at once when the effect starts
    bool loop = true;    // keeps emitting until stopped; otherwise emits for `duration`
    float duration = 1.0f;
    float lifetime = 1.0f;
    float speed = 1.0f;
    float spread = 30.0f;
    float radius = 0.0f;
    bool ring = false;
    float gravity = 0.0f;
    float drag = 0.0f;
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    bool additive = true;
    std::size_t maxParticles = 256;
};

// A particle effect that can be played from the beginning and stopped. Stopping ends the
// emission; particles already out live their life. It keeps how often it was started.
class ParticleEffect : public Component {
public:
    ParticleSettings settings;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    std::int64_t playCount() const { return playCount_; }

    // The live particles, for drawing.
    std::span<const DrawParticle> particles() const { return {drawn_.data(), drawn_.size()}; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
    };
    void Emit(int count);
    float NextUnit();  // uniform in [0, 1)

    bool playing_ = false;
    std::int64_t playCount_ = 0;
    float playedFor_ = 0.0f;
    float owed_ = 0.0f;  // fractions of a particle not yet emitted
    std::uint32_t seed_ = 0x9e3779b9u;
    std::vector<Particle> live_;
    std::vector<DrawParticle> drawn_;
};

}  // namespace engine
