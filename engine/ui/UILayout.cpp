#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SnapScroller.h"
#include "engine/ui/UIPlacementMath.h"

namespace engine {

// Layout space is pixels before any local scale or turn; `m * p + b` takes a point of it to the
// screen.
struct UILayout::Frame {
    glm::mat2 m{1.0f};
    glm::vec2 b{0.0f};
    glm::vec2 min{0.0f};  // the parent's rectangle in layout space
    glm::vec2 max{0.0f};
    glm::vec2 clipMin{0.0f};  // on the screen
    glm::vec2 clipMax{0.0f};
    const ScrollView* scroll = nullptr;  // the nearest scroll view above
    glm::vec2 scrollMin{0.0f};           // its rectangle in layout space
    glm::vec2 scrollMax{0.0f};
};

namespace {

// The canvas component of an object, without searching its other components when it has none:
// canvases are few, so they are looked up in the list the scene keeps of them.
const Canvas* CanvasOf(const SceneObject& object, const std::vector<Canvas*>& canvases) {
    for (const Canvas* canvas : canvases) {
        if (&canvas->gameObject() == &object) {
            return canvas;
        }
    }
    return nullptr;
}

bool HasCanvasAbove(const SceneObject& object, const std::vector<Canvas*>& canvases) {
    for (const Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        if (CanvasOf(up->gameObject(), canvases) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

UILayout::UILayout(Services& /*services*/) {
    layers_.reserve(16);
    objects_.reserve(1024);
    remap_.reserve(16);
}

void UILayout::Compute(Scene& scene, const glm::vec2& screenSize) {
    screenSize_ = screenSize;
    stamp_ = scene.BeginLayout();
    layers_.clear();
    objects_.clear();
    const std::vector<Canvas*>& canvases = scene.canvases();
    for (Canvas* canvas : canvases) {
        SceneObject& object = canvas->gameObject();
        if (!canvas->IsDrawn() || object.rectTransform() == nullptr ||
            HasCanvasAbove(object, canvases)) {
            continue;
        }
        const float scale = canvas->ScaleFor(screenSize);
        layers_.push_back({canvas, scale});
        const std::size_t layer = layers_.size() - 1;

        RectTransform::Placement& placement = object.rectTransform()->placement;
        placement = {};
        placement.max = screenSize;
        placement.clipMax = screenSize;
        placement.scale = glm::vec2(scale);
        placement.stamp = stamp_;
        objects_.push_back({&object, layer});
        Frame frame;
        frame.max = screenSize;
        frame.clipMax = screenSize;
        for (Transform* child : object.transform().children()) {
            Place(child->gameObject(), frame, layer, scale);
        }
    }
    SortLayers();
}

void UILayout::Place(SceneObject& object, const Frame& parent, std::size_t layer,
                     float canvasScale) {
    RectTransform* rect = object.rectTransform();
    if (rect == nullptr || !object.activeInHierarchy()) {
        return;
    }
    const std::vector<Canvas*>& canvases = object.scene().canvases();
    if (const Canvas* nested = CanvasOf(object, canvases)) {
        if (!nested->isActiveAndEnabled()) {
            return;
        }
        layers_.push_back({nested, canvasScale});
        layer = layers_.size() - 1;
    }

    const glm::vec2 parentSize = parent.max - parent.min;
    const glm::vec2 shift = glm::vec2(rect->localPosition) * canvasScale;
    glm::vec2 min =
        parent.min + rect->anchorMin * parentSize + rect->offsetMin() * canvasScale + shift;
    glm::vec2 max =
        parent.min + rect->anchorMax * parentSize + rect->offsetMax() * canvasScale + shift;
    if (parent.scroll != nullptr && parent.scroll->content == rect) {
        // At 1 the content's top meets the view's top, at 0 its bottom meets the view's bottom.
        const float height = max.y - min.y;
        const float overflow = height - (parent.scrollMax.y - parent.scrollMin.y);
        if (overflow > 0.0f) {
            const float top = parent.scrollMax.y +
                              (1.0f - parent.scroll->verticalNormalizedPosition()) * overflow;
            max.y = top;
            min.y = top - height;
        }
    }

    // Scaling and turning about the pivot carry everything below along.
    const glm::vec2 pivot = min + rect->pivot * (max - min);
    const glm::mat2 own = UIPlacementMath::Turn(*rect) *
                          glm::mat2(rect->localScale.x, 0.0f, 0.0f, rect->localScale.y);
    Frame frame;
    frame.m = parent.m * own;
    frame.b = parent.m * (pivot - own * pivot) + parent.b;
    frame.min = min;
    frame.max = max;

    RectTransform::Placement& placement = rect->placement;
    UIPlacementMath::Write(frame.m, frame.b, min, max, canvasScale, placement);
    placement.clipMin = parent.clipMin;
    placement.clipMax = parent.clipMax;
    placement.stamp = stamp_;
    objects_.push_back({&object, layer});

    frame.clipMin = parent.clipMin;
    frame.clipMax = parent.clipMax;
    frame.scroll = parent.scroll;
    frame.scrollMin = parent.scrollMin;
    frame.scrollMax = parent.scrollMax;
    if (const auto* view = object.GetComponent<ScrollView>()) {
        frame.clipMin = glm::max(parent.clipMin, placement.min);
        frame.clipMax = glm::min(parent.clipMax, placement.max);
        frame.scroll = view;
        frame.scrollMin = min;
        frame.scrollMax = max;
    } else if (object.GetComponent<SnapScroller>() != nullptr) {
        // A carousel shows its items only inside its own rectangle, as a scroll view does.
        frame.clipMin = glm::max(parent.clipMin, placement.min);
        frame.clipMax = glm::min(parent.clipMax, placement.max);
    }
    for (Transform* child : object.transform().children()) {
        Place(child->gameObject(), frame, layer, canvasScale);
    }
}

void UILayout::SortLayers() {
    // A stable insertion sort: layers are few, and it allocates nothing.
    const std::size_t count = layers_.size();
    remap_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        remap_[i] = i;
    }
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i;
             j > 0 && layers_[j - 1].canvas->sortingOrder > layers_[j].canvas->sortingOrder; --j) {
            std::swap(layers_[j - 1], layers_[j]);
            std::swap(remap_[j - 1], remap_[j]);
        }
    }
    // remap_[newIndex] = oldIndex; entries name old indices.
    for (Entry& entry : objects_) {
        for (std::size_t i = 0; i < count; ++i) {
            if (remap_[i] == entry.layer) {
                entry.layer = i;
                break;
            }
        }
    }
}

}  // namespace engine
