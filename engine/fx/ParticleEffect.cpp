#include "engine/fx/ParticleEffect.h"

namespace engine {

void ParticleEffect::Play() {
    playing_ = true;
    ++playCount_;
}

void ParticleEffect::Stop() {
    playing_ = false;
}

}  // namespace engine
