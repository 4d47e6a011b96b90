#include "engine/ui/UIRect.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

const SceneObject* ParentOf(const SceneObject& object) {
    const Transform* parent = object.transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

bool IsRootCanvas(const SceneObject& object) {
    if (object.GetComponent<Canvas>() == nullptr) {
        return false;
    }
    const SceneObject* parent = ParentOf(object);
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

// The scroll view above `object` whose moving content is `object`, if any.
const ScrollView* ScrollingView(const SceneObject& object) {
    const RectTransform* rect = object.rectTransform();
    for (const SceneObject* up = ParentOf(object); up != nullptr; up = ParentOf(*up)) {
        if (const auto* view = up->GetComponent<ScrollView>();
            view != nullptr && view->content == rect) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace

UIRect UIRect::OnScreen(const SceneObject& object, const glm::vec2& screenSize) {
    const UIRect screen{{0.0f, 0.0f}, screenSize};
    const RectTransform* rect = object.rectTransform();
    if (rect == nullptr || IsRootCanvas(object)) {
        return screen;
    }
    const SceneObject* parent = ParentOf(object);
    const UIRect outer = parent != nullptr && parent->rectTransform() != nullptr
                             ? OnScreen(*parent, screenSize)
                             : screen;
    const glm::vec2 outerSize = outer.size();
    UIRect placed{outer.min + rect->anchorMin * outerSize + rect->offsetMin(),
                  outer.min + rect->anchorMax * outerSize + rect->offsetMax()};
    if (const ScrollView* view = ScrollingView(object)) {
        const UIRect viewRect = OnScreen(view->gameObject(), screenSize);
        const float height = placed.size().y;
        const float overflow = height - viewRect.size().y;
        if (overflow > 0.0f) {
            const float top =
                viewRect.max.y + (1.0f - view->verticalNormalizedPosition()) * overflow;
            placed.max.y = top;
            placed.min.y = top - height;
        }
    }
    return placed;
}

bool UIRect::ShowsPoint(const SceneObject& object, const glm::vec2& screenSize,
                        const glm::vec2& point) {
    if (!OnScreen(object, screenSize).Contains(point)) {
        return false;
    }
    for (const SceneObject* up = &object; up != nullptr; up = ParentOf(*up)) {
        if (const ScrollView* view = ScrollingView(*up)) {
            if (!OnScreen(view->gameObject(), screenSize).Contains(point)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
