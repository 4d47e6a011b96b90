/*
 * Lays the children of a group end to end along one axis and repeats this late in the frame only
 * when needed. A dirty flag and a hash of the child list are the two triggers; LateUpdate checks
 * both, and Arrange resets both once everything is placed.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>
#include <functional>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void LayoutGroup::SetSpacing(float spacing) {
    // NaN equals nothing, itself included, so the comparison alone would let it through into every
    // position.
    if (std::isnan(spacing) || spacing == spacing_) {
        return;
    }
    spacing_ = spacing;
    MarkDirty();
}

namespace {

bool TakesRoom(const SceneObject& object) {
    return object.rectTransform() != nullptr && object.activeSelf() && !object.destroyed();
}

}  // namespace

void LayoutGroup::Arrange() {
    float cursor = 0.0f;
    int placed = 0;
    for (Transform* child : transform().children()) {
        SceneObject& object = child->gameObject();
        if (!TakesRoom(object)) {
            continue;
        }
        RectTransform* rect = object.rectTransform();
        if (axis == Axis::Horizontal) {
            // The pivot shifts the anchored point: with widths 100, pivots 0.5 and spacing 10, two
            // children land at 50 and 160.
            rect->anchoredPosition.x = cursor + rect->sizeDelta.x * rect->pivot.x;
            cursor += rect->sizeDelta.x + spacing_;
        } else {
            // Rows go downwards from the top edge.
            rect->anchorMin.y = 1.0f;
            rect->anchorMax.y = 1.0f;
            rect->anchoredPosition.y = -(cursor + rect->sizeDelta.y * (1.0f - rect->pivot.y));
            cursor += rect->sizeDelta.y + spacing_;
        }
        ++placed;
    }
    if (resizeToFit) {
        // The cursor has already stepped past a gap after the last child: two of 100 with spacing
        // 10 leave it at 220, for a length of 210.
        const float length = placed > 0 ? cursor - spacing_ : 0.0f;
        if (RectTransform* own = gameObject().rectTransform()) {
            (axis == Axis::Horizontal ? own->sizeDelta.x : own->sizeDelta.y) = length;
        }
    }
    dirty_ = false;
    arrangedSignature_ = ChildrenSignature();
    ++layoutPasses_;
}

std::size_t LayoutGroup::ChildrenSignature() const {
    std::size_t signature = 0;
    for (const Transform* child : transform().children()) {
        // Mixing in a constant gives a child a different value when shown than when hidden, so
        // toggling it changes the signature.
        const std::size_t own = std::hash<const void*>{}(child) ^
                                (TakesRoom(child->gameObject()) ? 0x9e3779b97f4a7c15ull : 0u);
        signature = signature * 31u + own;
    }
    return signature;
}

void LayoutGroup::LateUpdate() {
    if (dirty_ || ChildrenSignature() != arrangedSignature_) {
        Arrange();
    }
}

}  // namespace engine
