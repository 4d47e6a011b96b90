/*
 * Copies the effect's playing state to the ribbon at each update, once both are set.
 */
#include "game/world/EffectTrail.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"

namespace Trickfield {

void EffectTrail::Update() {
    if (effect != nullptr && trail != nullptr) {
        trail->emitting = effect->isPlaying();
    }
}

}  // namespace Trickfield
