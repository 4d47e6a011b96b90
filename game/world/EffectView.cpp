/*
 * Keeps the camera on after the effect stops playing until its last particles are gone, and
 * switches it only on a change.
 */
#include "game/world/EffectView.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/scene/Camera.h"

namespace Trickfield {

void EffectView::LateUpdate() {
    if (camera != nullptr && effect != nullptr) {
        const bool showing = effect->isPlaying() || !effect->particles().empty();
        if (camera->enabled() != showing) {
            camera->SetEnabled(showing);
        }
    }
}

}  // namespace Trickfield
