/*
 * Simulates a capped set of particles and rebuilds the list to draw from it on every LateUpdate.
 * Play resets the timers and makes the opening burst; LateUpdate then emits at the set rate, ages
 * and moves the particles, drops the expired ones and converts the rest. The effect is registered
 * with its scene from Awake until OnDestroy.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleEffect::Awake() {
    gameObject().scene().AddDrawable(*this);
}

void ParticleEffect::OnDestroy() {
    gameObject().scene().RemoveDrawable(*this);
}

// Restarts the timers but keeps particles still alive from an earlier play. While the component is
// inactive or disabled the play is counted and the state set, but the burst is skipped.
void ParticleEffect::Play() {
    playing_ = true;
    ++playCount_;
    playedFor_ = 0.0f;
    owed_ = 0.0f;
    live_.reserve(settings.maxParticles);
    drawn_.reserve(settings.maxParticles);
    if (isActiveAndEnabled()) {
        Emit(settings.burst);
    }
}

void ParticleEffect::Stop() {
    playing_ = false;
}

// Drops the particles at once but leaves playing_ as it was.
void ParticleEffect::OnDisable() {
    live_.clear();
    drawn_.clear();
}

float ParticleEffect::NextUnit() {
    // A small generator of the effect's own, so effects never disturb the game's random draws.
    seed_ = seed_ * 1664525u + 1013904223u;
    // Only the upper 24 bits are used. A float holds them exactly, so the largest result is
    // 16777215 / 16777216 and never rounds up to 1.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleEffect::Emit(int count) {
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 up = t.up();
    const glm::vec3 right = t.right();
    const glm::vec3 forward = t.forward();
    for (int i = 0; i < count && live_.size() < settings.maxParticles; ++i) {
        Particle particle;
        const float angle = NextUnit() * 6.2831853f;
        if (settings.ring) {
            particle.position =
                origin + (right * std::cos(angle) + up * std::sin(angle)) * settings.radius;
        } else {
            const glm::vec3 offset{NextUnit() * 2.0f - 1.0f, NextUnit() * 2.0f - 1.0f,
                                   NextUnit() * 2.0f - 1.0f};
            particle.position = origin + offset * settings.radius;
        }
        const float tilt = glm::radians(settings.spread) * NextUnit();
        const float turn = NextUnit() * 6.2831853f;
        // `side` lies in the plane across the up axis, so `tilt` is the angle away from up, at
        // most `spread` degrees, and `turn` the heading around it.
        const glm::vec3 side = right * std::cos(turn) + forward * std::sin(turn);
        const glm::vec3 direction = up * std::cos(tilt) + side * std::sin(tilt);
        // Speeds vary from 60 to 100 percent of the setting: a speed of 5 gives 3 to 5.
        particle.velocity = direction * settings.speed * (0.6f + 0.4f * NextUnit());
        live_.push_back(particle);
    }
}

void ParticleEffect::LateUpdate() {
    const float dt = static_cast<float>(time().deltaTime());
    if (playing_) {
        playedFor_ += dt;
        // Checked before emitting, so the frame that reaches the duration emits nothing more.
        if (!settings.loop && playedFor_ >= settings.duration) {
            playing_ = false;
        } else {
            // Carries the remainder between frames: at 10 per second and 0.25 s frames, 2.5 are
            // owed, 2 are made and 0.5 is kept, so the next frame makes 3. Particles refused by
            // the cap are not owed again.
            owed_ += settings.rate * dt;
            const int count = static_cast<int>(owed_);
            owed_ -= static_cast<float>(count);
            Emit(count);
        }
    }
    // The floor keeps the division by lifetime below from dividing by zero.
    const float lifetime = std::max(settings.lifetime, 1e-3f);
    // Clamped at zero so that strong drag over a long frame stops a particle rather than reversing
    // it.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    std::erase_if(live_, [&](Particle& p) {
        p.age += dt;
        p.velocity = p.velocity * keep + glm::vec3(0.0f, -settings.gravity * dt, 0.0f);
        p.position += p.velocity * dt;
        return p.age >= lifetime;
    });
    drawn_.clear();
    for (const Particle& p : live_) {
        const float life = p.age / lifetime;
        drawn_.push_back({p.position,
                          settings.startSize + (settings.endSize - settings.startSize) * life,
                          Mix(settings.startColor, settings.endColor, life), life * 2.0f});
    }
}

}  // namespace engine
