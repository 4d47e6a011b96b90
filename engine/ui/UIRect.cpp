/*
 * Answers where a UI object lies on the screen, what clips it and how many pixels a unit takes
 * there. OnScreen, ClipOf and ScaleOf first try the placement kept on the object's rect transform
 * and return it while its stamp matches the scene's layout stamp. Otherwise OnScreen and ScaleOf
 * place the object on the spot, recursing up through its parents and composing their maps on the
 * way back, while ClipOf intersects the views above it. Results go into a temporary placement, so
 * a query never refreshes the stored one.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SnapScroller.h"
#include "engine/ui/UIPlacementMath.h"

namespace engine {

namespace {

const SceneObject* ParentOf(const SceneObject& object) {
    const Transform* parent = object.transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

// Climbs to the very top and lets each canvas found replace the last, so the outermost one wins.
// The object itself counts; null means there is no canvas.
const Canvas* RootCanvasAbove(const SceneObject& object) {
    const Canvas* root = nullptr;
    for (const SceneObject* up = &object; up != nullptr; up = ParentOf(*up)) {
        if (const auto* canvas = up->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

// Placing one object outside the frame's layout, the slow way: the same rules as UILayout,
// walking up to the root canvas. Used for objects the last layout did not reach.
struct Placed {
    // A layout point p lands on the screen at m * p + b. min and max stay unturned and unscaled by
    // local scales, so that children can be anchored to them.
    glm::mat2 m{1.0f};
    glm::vec2 b{0.0f};
    glm::vec2 min{0.0f};  // in layout space
    glm::vec2 max{0.0f};
};

Placed PlaceSlowly(const SceneObject& object, const glm::vec2& screenSize, float scale) {
    const RectTransform* rect = object.rectTransform();
    const SceneObject* parent = ParentOf(object);
    // The recursion ends here: such an object takes the whole screen under the identity map, and
    // its own anchors and offsets are not read.
    if (rect == nullptr || parent == nullptr || parent->rectTransform() == nullptr ||
        (object.GetComponent<Canvas>() != nullptr && RootCanvasAbove(*parent) == nullptr)) {
        return {glm::mat2(1.0f), {0.0f, 0.0f}, {0.0f, 0.0f}, screenSize};
    }
    const Placed outer = PlaceSlowly(*parent, screenSize, scale);
    const glm::vec2 size = outer.max - outer.min;
    const glm::vec2 shift = glm::vec2(rect->localPosition) * scale;
    Placed placed;
    // Anchors are fractions of the parent's size, offsets are canvas units. With a parent from 0
    // to 800, both anchors 0.5, offsets -50 and 50, scale 2 and no shift, the object runs from 300
    // to 500.
    placed.min = outer.min + rect->anchorMin * size + rect->offsetMin() * scale + shift;
    placed.max = outer.min + rect->anchorMax * size + rect->offsetMax() * scale + shift;
    if (const auto* view = parent->GetComponent<ScrollView>();
        view != nullptr && view->content == rect) {
        const float height = placed.max.y - placed.min.y;
        const float overflow = height - (outer.max.y - outer.min.y);
        // Content that fits keeps its anchored place. Taller content slides without changing
        // height: 500 high in a view from 0 to 300 overflows by 200, so position 1 puts its top at
        // 300 and position 0 at 500, with its bottom at 0.
        if (overflow > 0.0f) {
            const float top = outer.max.y + (1.0f - view->verticalNormalizedPosition()) * overflow;
            placed.max.y = top;
            placed.min.y = top - height;
        }
    }
    const glm::vec2 pivot = placed.min + rect->pivot * (placed.max - placed.min);
    // The right-hand factor applies first: scale along the object's own axes, then turn.
    const glm::mat2 own = UIPlacementMath::Turn(*rect) *
                          glm::mat2(rect->localScale.x, 0.0f, 0.0f, rect->localScale.y);
    placed.m = outer.m * own;
    // Adding pivot - own * pivot keeps the pivot fixed under the object's own turn and scale; the
    // parent's map follows.
    placed.b = outer.m * (pivot - own * pivot) + outer.b;
    return placed;
}

bool IsCurrent(const SceneObject& object, const RectTransform& rect) {
    // Stamp 0 never counts as current, even if the scene's stamp is 0 too.
    return rect.placement.stamp != 0 && rect.placement.stamp == object.scene().layoutStamp();
}

}  // namespace

UIRect UIRect::OnScreen(const SceneObject& object, const glm::vec2& screenSize) {
    const RectTransform* rect = object.rectTransform();
    if (rect == nullptr) {
        return {{0.0f, 0.0f}, screenSize};
    }
    if (IsCurrent(object, *rect)) {
        return {rect->placement.min, rect->placement.max};
    }
    const Canvas* canvas = RootCanvasAbove(object);
    const float scale = canvas != nullptr ? canvas->ScaleFor(screenSize) : 1.0f;
    const Placed placed = PlaceSlowly(object, screenSize, scale);
    RectTransform::Placement out;
    UIPlacementMath::Write(placed.m, placed.b, placed.min, placed.max, scale, out);
    return {out.min, out.max};
}

UIRect UIRect::ClipOf(const SceneObject& object, const glm::vec2& screenSize) {
    const RectTransform* rect = object.rectTransform();
    if (rect != nullptr && IsCurrent(object, *rect)) {
        return {rect->placement.clipMin, rect->placement.clipMax};
    }
    UIRect clip{{0.0f, 0.0f}, screenSize};
    // Starts at the parent, so a scroll view is not clipped by its own rectangle.
    for (const SceneObject* up = ParentOf(object); up != nullptr; up = ParentOf(*up)) {
        if (up->GetComponent<ScrollView>() != nullptr ||
            up->GetComponent<SnapScroller>() != nullptr) {
            const UIRect view = OnScreen(*up, screenSize);
            // Views that do not overlap leave max below min, and Contains then rejects every
            // point.
            clip.min = glm::max(clip.min, view.min);
            clip.max = glm::min(clip.max, view.max);
        }
    }
    return clip;
}

glm::vec2 UIRect::ScaleOf(const SceneObject& object, const glm::vec2& screenSize) {
    const RectTransform* rect = object.rectTransform();
    if (rect != nullptr && IsCurrent(object, *rect)) {
        return rect->placement.scale;
    }
    const Canvas* canvas = RootCanvasAbove(object);
    const float scale = canvas != nullptr ? canvas->ScaleFor(screenSize) : 1.0f;
    const Placed placed = PlaceSlowly(object, screenSize, scale);
    RectTransform::Placement out;
    UIPlacementMath::Write(placed.m, placed.b, placed.min, placed.max, scale, out);
    return out.scale;
}

bool UIRect::ShowsPoint(const SceneObject& object, const glm::vec2& screenSize,
                        const glm::vec2& point) {
    return OnScreen(object, screenSize).Contains(point) &&
           ClipOf(object, screenSize).Contains(point);
}

UIRect UIRect::Intersect(const UIRect& a, const UIRect& b) {
    UIRect both{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Rectangles apart give a zero-sized result instead of a negative one: 0 to 10 with 20 to 30
    // becomes 20 to 20.
    both.max = glm::max(both.max, both.min);
    return both;
}

}  // namespace engine
