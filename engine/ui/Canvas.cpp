/*
 * Gives a canvas its scale and drawn state, and keeps it registered with its scene from Awake to
 * OnDestroy.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

float Canvas::ScaleFor(const glm::vec2& screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // The tighter side decides: 1080 x 2400 against 1080 x 1920 gives min(1, 1.25) = 1.
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

bool Canvas::IsDrawn() const {
    return isActiveAndEnabled() && (camera == nullptr || camera->isActiveAndEnabled());
}

void Canvas::Awake() {
    gameObject().scene().AddCanvas(*this);
}

void Canvas::OnDestroy() {
    gameObject().scene().RemoveCanvas(*this);
}

}  // namespace engine
