/*
 * Follows one press from finger down to finger up and tells the widgets under it what happened.
 * AfterInput reads the pointer each frame and drives Press, Move and Release in that order. Press
 * casts into the layout once and fixes which component gets the click and which the drag; later
 * steps talk to those two, wherever the finger goes. BeginDrag gives up the click for good, and
 * ResetPress forgets the press at its end. All hooks receive the same data_, so it is updated
 * before each call.
 */
#include "engine/ui/PointerDispatch.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

bool Takes(const Component& component) {
    return !component.destroyed() && component.isActiveAndEnabled();
}

PointerHandler* HandlerOf(Component* component) {
    return component != nullptr ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

// The nearest component from `hit` up through its parents that `wanted` picks.
template <typename Wanted>
Component* NearestUp(SceneObject& hit, Wanted wanted) {
    // Starts at the hit object itself; where several components on one object qualify, the first
    // in its list wins.
    for (SceneObject* object = &hit; object != nullptr;) {
        for (const auto& component : object->components()) {
            if (!Takes(*component)) {
                continue;
            }
            if (const PointerHandler* handler = dynamic_cast<PointerHandler*>(component.get());
                handler != nullptr && wanted(*handler)) {
                return component.get();
            }
        }
        const Transform* parent = object->transform().parent();
        object = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

bool Shows(const RectTransform& rect, const glm::vec2& point) {
    const RectTransform::Placement& at = rect.placement;
    // The lower edges count as inside and the upper ones do not, so a point on the border between
    // two touching rectangles belongs to just one of them. The clip bounds must hold the point
    // too.
    return point.x >= at.min.x && point.x < at.max.x && point.y >= at.min.y && point.y < at.max.y &&
           point.x >= at.clipMin.x && point.x < at.clipMax.x && point.y >= at.clipMin.y &&
           point.y < at.clipMax.y;
}

}  // namespace

PointerDispatch::PointerDispatch(Engine& engine) : engine_(engine) {}

float PointerDispatch::DragThresholdPixels(float dpi, float screenWidth) {
    // The gesture recogniser's centimetre, so that both agree on how far a finger went.
    const float pixelsPerCm = dpi > 0.0f ? dpi / 2.2f : screenWidth / 20.0f;
    return kDragThresholdCm * pixelsPerCm;
}

bool PointerDispatch::IsPointerTarget(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (!Takes(*component)) {
            continue;
        }
        if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get())) {
            // A handler that declines does not settle the matter: the loop goes on, and another
            // component may still make the object a target.
            if (handler->IsPointerTarget()) {
                return true;
            }
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->raycastTarget) {
                return true;
            }
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            if (!label->links().empty()) {
                return true;
            }
        }
    }
    return false;
}

SceneObject* PointerDispatch::Raycast(const UILayout& layout, const glm::vec2& point) {
    const auto& layers = layout.layers();
    const auto& objects = layout.objects();
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty list is skipped.
    for (std::size_t layer = layers.size(); layer-- > 0;) {
        if (layers[layer].canvas == nullptr || !layers[layer].canvas->IsDrawn()) {
            continue;
        }
        for (std::size_t i = objects.size(); i-- > 0;) {
            const UILayout::Entry& entry = objects[i];
            // Objects of all layers share one list, so it is walked again for each layer to let
            // the upper canvas win whatever the order in the list.
            if (entry.layer != layer) {
                continue;
            }
            SceneObject& object = *entry.object;
            const RectTransform* rect = object.rectTransform();
            if (rect == nullptr || object.destroyed() || !object.activeInHierarchy() ||
                !Shows(*rect, point)) {
                continue;
            }
            if (IsPointerTarget(object)) {
                return &object;
            }
        }
    }
    return nullptr;
}

Component* PointerDispatch::ClickTargetOf(SceneObject& hit) {
    return NearestUp(hit, [](const PointerHandler& handler) { return handler.TakesClicks(); });
}

Component* PointerDispatch::DragTargetOf(SceneObject& hit) {
    return NearestUp(hit, [](const PointerHandler& handler) { return handler.TakesDrags(); });
}

void PointerDispatch::AfterInput() {
    const Input& input = engine_.input();
    const Pointer& pointer = input.snapshot().pointer;
    data_.screenSize = {static_cast<float>(input.screenWidth()),
                        static_cast<float>(input.screenHeight())};
    if (pointer.down) {
        // The old press is ended first, because Press clears the components that still have to
        // hear of it.
        if (pressing_) {
            Release(data_.position, true);  // its release never came
        }
        Press(pointer.position);
    }
    if (!pressing_) {
        return;
    }
    // The frame of the release moves too, so a last step beyond the threshold becomes a drag
    // instead of a click. Down and up in a single frame pass through Press, Move and Release here,
    // and a quick tap still clicks.
    if (pointer.held || pointer.up) {
        Move(pointer.position);
    }
    if (pointer.up) {
        Release(pointer.position, false);
    } else if (!pointer.held) {
        Release(data_.position, true);  // the pointer went away
    }
}

PointerHandler* PointerDispatch::ClickHandler() const {
    return HandlerOf(pressed_.get());
}

PointerHandler* PointerDispatch::DragHandler() const {
    return HandlerOf(dragged_.get());
}

void PointerDispatch::Press(const glm::vec2& position) {
    ResetPress();
    pressing_ = true;
    data_.position = position;
    data_.pressPosition = position;
    data_.delta = {0.0f, 0.0f};
    const Input& input = engine_.input();
    threshold_ = DragThresholdPixels(input.dpi(), static_cast<float>(input.screenWidth()));

    SceneObject* hit = Raycast(engine_.Service<UILayout>(), position);
    // The press stays open without any component, so a finger that went down beside a button and
    // slides on to it does not press it.
    if (hit == nullptr) {
        return;
    }
    pressed_ = ClickTargetOf(*hit);
    dragged_ = DragTargetOf(*hit);
    clickable_ = static_cast<bool>(pressed_);
    if (PointerHandler* click = ClickHandler()) {
        click->OnPointerDown(data_);
    }
    PointerHandler* drag = DragHandler();
    // One component may take both clicks and drags; it hears of the press once.
    if (drag != nullptr && !(dragged_ == pressed_)) {
        drag->OnPointerDown(data_);
    }
    if (drag != nullptr && drag->DragsAtOnce()) {
        BeginDrag();
    }
}

void PointerDispatch::Move(const glm::vec2& position) {
    // The delta needs the old position, so it is taken before the position is overwritten.
    data_.delta = position - data_.position;
    data_.position = position;
    // Measured from where the finger went down, not from the last frame, so slow movement adds up;
    // exactly the threshold is still a press.
    if (!dragging_ && glm::distance(position, data_.pressPosition) > threshold_) {
        BeginDrag();
    }
    // In the frame that starts a drag, OnBeginDrag and OnDrag get the same delta. With the press
    // at 100, the last position at 115 and the finger now at 130, the delta is 15 of the 30
    // travelled. A resting finger sends no OnDrag.
    if (dragging_ && data_.delta != glm::vec2(0.0f)) {
        if (PointerHandler* drag = DragHandler()) {
            drag->OnDrag(data_);
        }
    }
}

void PointerDispatch::BeginDrag() {
    dragging_ = true;
    if (clickable_) {
        // Cleared so that Release sends neither a second OnPointerUp nor a click.
        clickable_ = false;
        if (PointerHandler* click = ClickHandler()) {
            click->OnPointerUp(data_);
        }
    }
    if (PointerHandler* drag = DragHandler()) {
        drag->OnBeginDrag(data_);
    }
}

void PointerDispatch::Release(const glm::vec2& position, bool cancelled) {
    // Each caller passes the position already stored in data_, so the delta comes out as zero at a
    // release.
    data_.delta = position - data_.position;
    data_.position = position;
    if (dragging_) {
        if (PointerHandler* drag = DragHandler()) {
            drag->OnEndDrag(data_);
        }
    } else {
        // A component that only takes drags was told of the press, so it gets its release here
        // when no drag began.
        if (PointerHandler* drag = DragHandler(); drag != nullptr && !(dragged_ == pressed_)) {
            drag->OnPointerUp(data_);
        }
        PointerHandler* click = clickable_ ? ClickHandler() : nullptr;
        if (click != nullptr) {
            click->OnPointerUp(data_);
            // A click needs the finger to come up on what it went down on.
            SceneObject* hit = cancelled ? nullptr : Raycast(engine_.Service<UILayout>(), position);
            // Compares the components that take the click, not the objects hit, so going down on a
            // button's label and up on its picture still clicks.
            if (hit != nullptr && ClickTargetOf(*hit) == pressed_.get()) {
                click->OnPointerClick(data_);
            }
        }
    }
    // Comes last, since the hooks above are reached through the references it clears.
    ResetPress();
}

void PointerDispatch::ResetPress() {
    pressing_ = false;
    dragging_ = false;
    clickable_ = false;
    pressed_ = Ref<Component>();
    dragged_ = Ref<Component>();
}

}  // namespace engine
