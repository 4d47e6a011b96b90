/*
 * Ties the rig's time among its scene's drawables to the span between Awake and OnDestroy.
 */
#include "engine/render/RigRenderer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void RigRenderer::Awake() {
    gameObject().scene().AddDrawable(*this);
}

void RigRenderer::OnDestroy() {
    gameObject().scene().RemoveDrawable(*this);
}

}  // namespace engine
