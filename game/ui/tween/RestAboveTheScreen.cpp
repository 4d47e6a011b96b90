#include "game/ui/tween/RestAboveTheScreen.h"

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/tween/TweenPositionAdvanced.h"

namespace Trickfield {

// After the frame's updates, so the layout that follows places the mark, and a slide that has
// come to rest at it, above the band.
void RestAboveTheScreen::LateUpdate() {
    const engine::Transform* parent = transform().parent();
    const engine::RectTransform* frame =
        parent != nullptr ? parent->gameObject().rectTransform() : nullptr;
    // The pixels per canvas unit, from the last layout; nothing to go by before the first one.
    if (frame == nullptr || frame->placement.stamp == 0 || frame->placement.scale.y <= 0.0f) {
        return;
    }
    const float band = input().safeArea().top / frame->placement.scale.y;
    transform().localPosition.y = rest + band;
    if (slide != nullptr && !slide->enabled() && slide->tweenFactor() <= 0.0f) {
        slide->SetValue(transform().position());
    }
}

}  // namespace Trickfield
