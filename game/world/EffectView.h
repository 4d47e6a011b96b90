#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class ParticleEffect;
}  // namespace engine

namespace Trickfield {

// Turns a camera on only while its effect has something to show, so an effect drawn over every
// screen (the screen change's sparkle) costs nothing the rest of the time.
class EffectView : public engine::Component {
public:
    engine::Camera* camera = nullptr;
    engine::ParticleEffect* effect = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace Trickfield
