#pragma once

#include <glm/vec2.hpp>

#include "engine/runtime/FramePasses.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Component;
class Engine;
class PointerHandler;
class SceneObject;
class UILayout;

// Turns the primary pointer (the mouse, or the first finger on a touch screen) into presses,
// releases, clicks and drags on the UI, once per frame right after input is polled.
//
// A touch lands on the topmost pointer target under the finger, on the layout the previous frame
// drew: the last canvas drawn first, and on a canvas the later objects in hierarchy order before
// the earlier ones. A pointer target is an active object on a drawn canvas with a button, an
// interactable slider, a scroll view, a snap scroller, a picture marked as a raycast target, a
// label with links, or any other enabled component that handles the pointer; everything else
// lets touches through. From the object hit, the nearest component up the hierarchy that takes
// clicks gets the press, and the nearest that takes drags gets the drag.
//
// A click is the finger coming up on the component it went down on without having moved further
// than the drag threshold (0.2 cm, by the screen's density). Moving further turns the press into
// a drag: the press is released without a click, whether or not anything takes the drag, so a
// swipe across a button never clicks it. Other fingers do not take part.
class PointerDispatch : public FramePasses {
public:
    static constexpr float kDragThresholdCm = 0.2f;

    explicit PointerDispatch(Engine& engine);

    void AfterInput() override;

    // The topmost pointer target at a screen point on the layout, or null.
    static SceneObject* Raycast(const UILayout& layout, const glm::vec2& point);
    // The component a touch on `hit` presses and clicks, or null.
    static Component* ClickTargetOf(SceneObject& hit);
    // The component a drag that starts on `hit` moves, or null.
    static Component* DragTargetOf(SceneObject& hit);
    // Whether a touch on the object stops there.
    static bool IsPointerTarget(const SceneObject& object);
    // The drag threshold in pixels on a screen of this width and dots per inch.
    static float DragThresholdPixels(float dpi, float screenWidth);

    // The finger is down on the UI now.
    bool isPressing() const { return pressing_; }
    bool isDragging() const { return dragging_; }

private:
    void Press(const glm::vec2& position);
    void Move(const glm::vec2& position);
    void Release(const glm::vec2& position, bool cancelled);
    void BeginDrag();
    void ResetPress();
    PointerHandler* ClickHandler() const;
    PointerHandler* DragHandler() const;

    Engine& engine_;
    bool pressing_ = false;
    bool dragging_ = false;
    bool clickable_ = false;
    Ref<Component> pressed_;
    Ref<Component> dragged_;
    PointerEventData data_;
    float threshold_ = 0.0f;
};

}  // namespace engine
