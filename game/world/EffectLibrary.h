#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/fx/ParticleEffect.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Trickfield {

// The look of a ribbon left behind a moving thing (see engine::TrailRenderer).
struct TrailLook {
    float time = 0.6f;
    float minDistance = 0.1f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::Clear();
    bool additive = false;
    std::size_t maxPoints = 64;
    // The ribbon is drawn only while the particle effect beside it plays (the gait trails);
    // otherwise whenever its object is shown (the swipe trail under the finger).
    bool followsParticles = false;
};

// A named effect as authored: particles, a ribbon, or both.
struct EffectLook {
    std::optional<engine::ParticleSettings> particles;
    bool playing = false;  // starts playing when it is put on its object (lamps, fire)
    std::optional<TrailLook> trail;
};

// The game's effects, read from one authored file (World/Effects): the gait trails in the sand,
// the rider's fall, the fire of the hoop, the lamps, the swipe trail, the screen change.
class EffectLibrary {
public:
    // Every problem found is described in `problems`; effects without faults are kept.
    static EffectLibrary Read(std::string_view text, std::vector<std::string>& problems);

    // The most points a trail keeps: more is no longer a trail, and memory for it is not given.
    static constexpr std::size_t kMaxTrailPoints = 4096;

    const EffectLook* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Puts the named effect on the object: a particle effect (returned) and the ribbon, if the
    // effect has them. Null when the effect is unknown or has no particles.
    engine::ParticleEffect* Apply(std::string_view name, engine::SceneObject& object) const;

private:
    static EffectLibrary ReadChecked(std::string_view text, std::vector<std::string>& problems);

    std::map<std::string, EffectLook, std::less<>> effects_;
};

}  // namespace Trickfield
