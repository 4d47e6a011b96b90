/*
 * Enters the light among its scene's drawables on Awake, withdraws it on OnDestroy.
 */
#include "engine/render/WorldLight.h"

#include "engine/scene/Scene.h"

namespace engine {

void WorldLight::Awake() {
    gameObject().scene().AddDrawable(*this);
}

void WorldLight::OnDestroy() {
    gameObject().scene().RemoveDrawable(*this);
}

}  // namespace engine
