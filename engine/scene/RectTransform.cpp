/*
 * Edits a rectangle by its corner offsets and computes its size.
 */
#include "engine/scene/RectTransform.h"

namespace engine {

void RectTransform::SetOffsetMin(const glm::vec2& value) {
    const glm::vec2 change = value - offsetMin();
    sizeDelta -= change;
    // With pivot 0.5, a change of 10 shrinks the size by 10 and shifts the position by 5, leaving
    // offsetMax unchanged.
    anchoredPosition += change * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
    const glm::vec2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

glm::vec2 RectTransform::SizeIn(const glm::vec2& parentSize) const {
    // Anchors 0 and 1, parent 200 and sizeDelta -20 give 180.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

}  // namespace engine
