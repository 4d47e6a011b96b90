#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void LayoutGroup::SetSpacing(float spacing) {
    if (std::isnan(spacing) || spacing == spacing_) {
        return;
    }
    spacing_ = spacing;
    MarkDirty();
}

void LayoutGroup::Arrange() {
    float cursor = 0.0f;
    int placed = 0;
    for (Transform* child : transform().children()) {
        SceneObject& object = child->gameObject();
        RectTransform* rect = object.rectTransform();
        if (rect == nullptr || !object.activeSelf()) {
            continue;
        }
        if (axis == Axis::Horizontal) {
            rect->anchoredPosition.x = cursor + rect->sizeDelta.x * rect->pivot.x;
            cursor += rect->sizeDelta.x + spacing_;
        } else {
            // Rows go downwards from the top edge.
            rect->anchoredPosition.y = -(cursor + rect->sizeDelta.y * (1.0f - rect->pivot.y));
            cursor += rect->sizeDelta.y + spacing_;
        }
        ++placed;
    }
    if (RectTransform* own = gameObject().rectTransform(); fitContent && own != nullptr) {
        const float length = placed > 0 ? cursor - spacing_ : 0.0f;
        (axis == Axis::Horizontal ? own->sizeDelta.x : own->sizeDelta.y) = length;
    }
    arrangedChildren_ = transform().childCount();
    dirty_ = false;
    ++layoutPasses_;
}

void LayoutGroup::LateUpdate() {
    if (dirty_ || arrangedChildren_ != transform().childCount()) {
        Arrange();
    }
}

}  // namespace engine
