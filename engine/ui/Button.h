#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A clickable widget. Clicks come through the event system, which selects the button's object
// first, so a click handler can ask the event system which button was pressed. A finger on the
// button presses it (see PointerDispatch); lifting it there clicks.
class Button : public Component, public PointerHandler {
public:
    // A button that is not interactable ignores clicks (it is drawn greyed out); it still stops
    // the touches that land on it.
    bool interactable = true;
    // Held down by a finger right now (the pointer dispatch keeps it).
    bool isPressed = false;
    // How the button's picture is tinted in each state.
    Color normalTint = Color::White();
    Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.7f};

    UIEvent<> onClick;

    // Whether a click would be taken now: interactable, enabled and on an active object.
    bool IsClickable() const;
    // Raises onClick when the button is clickable; returns whether it did.
    bool Press();

    bool TakesClicks() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // Clicks through the scene's event system (so the button is selected first), or directly
    // when the scene has none.
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;
};

}  // namespace engine
