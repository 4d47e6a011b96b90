/*
 * Registers the component with its scene as a drawable from Awake until OnDestroy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Scene.h"

namespace engine {

void MeshRenderer::Awake() {
    gameObject().scene().AddDrawable(*this);
}

void MeshRenderer::OnDestroy() {
    gameObject().scene().RemoveDrawable(*this);
}

}  // namespace engine
