#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Camera;

// The root of a UI: its rect-transform children are drawn over the 3D view while it is enabled.
// Layouts are authored for `referenceResolution`; on another screen a root canvas scales them by
// the largest factor that still fits the whole reference size, so nothing authored is cut off
// and a taller or wider screen gives the layout more room. A canvas inside another one draws its
// part of the tree in its own sorting order, scaled like the outer canvas.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // A canvas with a camera is drawn with that camera's view, and only while the camera is on;
    // without one it is drawn over every view.
    const Camera* camera = nullptr;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(const glm::vec2& screenSize) const;
    // Enabled, on an active object, and its camera (if any) is on.
    bool IsDrawn() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
