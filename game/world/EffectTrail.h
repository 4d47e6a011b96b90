#pragma once

#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
class TrailRenderer;
}  // namespace engine

namespace Trickfield {

// Lays its ribbon only while the particle effect beside it plays, so a gait's track in the sand
// starts and stops with the gait's dust.
class EffectTrail : public engine::Component {
public:
    engine::ParticleEffect* effect = nullptr;
    engine::TrailRenderer* trail = nullptr;

protected:
    void Update() override;
};

}  // namespace Trickfield
