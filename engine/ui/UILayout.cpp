#include "engine/ui/UILayout.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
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
    glm::vec2 wholeMin{0.0f};  // the same before a safe-area frame took its unsafe edges off
    glm::vec2 wholeMax{0.0f};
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

UILayout::UILayout(Services& services) : services_(services) {
    layers_.reserve(16);
    objects_.reserve(1024);
    remap_.reserve(16);
}

void UILayout::Compute(Scene& scene, const glm::vec2& screenSize) {
    screenSize_ = screenSize;
    const ScreenInsets& insets = services_.input().safeArea();
    safeMin_ = glm::clamp(glm::vec2(insets.left, insets.bottom), glm::vec2(0.0f), screenSize);
    safeMax_ = glm::clamp(screenSize - glm::vec2(insets.right, insets.top), safeMin_, screenSize);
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
        // What is authored fits the safe part of the screen; backgrounds stretch beyond it.
        const float scale = canvas->ScaleFor(safeMax_ - safeMin_);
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
        frame.wholeMax = screenSize;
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

    const glm::vec2 parentMin = rect->ignoresSafeArea ? parent.wholeMin : parent.min;
    const glm::vec2 parentSize = (rect->ignoresSafeArea ? parent.wholeMax : parent.max) - parentMin;
    const glm::vec2 shift = glm::vec2(rect->localPosition) * canvasScale;
    glm::vec2 min =
        parentMin + rect->anchorMin * parentSize + rect->offsetMin() * canvasScale + shift;
    glm::vec2 max =
        parentMin + rect->anchorMax * parentSize + rect->offsetMax() * canvasScale + shift;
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
    frame.wholeMin = min;
    frame.wholeMax = max;
    if (rect->framesSafeArea) {
        FitSafeArea(frame);
    }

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

// Takes off the parts of the frame's rectangle that lie outside the safe area, found by taking
// the safe area's corners back from the screen into layout space.
void UILayout::FitSafeArea(Frame& frame) const {
    const float determinant = glm::determinant(frame.m);
    if (determinant == 0.0f) {
        return;  // scaled to nothing: there is nothing to keep clear
    }
    const glm::mat2 back = glm::inverse(frame.m);
    const glm::vec2 a = back * (safeMin_ - frame.b);
    const glm::vec2 c = back * (safeMax_ - frame.b);
    const glm::vec2 low = glm::max(frame.min, glm::min(a, c));
    const glm::vec2 high = glm::min(frame.max, glm::max(a, c));
    if (low.x > high.x || low.y > high.y) {
        return;  // the frame lies wholly outside the safe area: keep it as it is
    }
    frame.min = low;
    frame.max = high;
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
