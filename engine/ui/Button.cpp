/*
 * Turns pointer events into a held state and clicks; a click goes through the event system, which
 * calls back into Press, or straight to Press without one.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Button::IsClickable() const {
    return interactable && isActiveAndEnabled() && !destroyed();
}

bool Button::Press() {
    if (!IsClickable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData& /*data*/) {
    isPressed = IsClickable();
}

void Button::OnPointerUp(const PointerEventData& /*data*/) {
    isPressed = false;
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (EventSystem* events = EventSystem::Find(gameObject().scene())) {
        events->Click(*this);
    } else {
        Press();
    }
}

// Cleared here too, so a button disabled while held does not stay pressed.
void Button::OnDisable() {
    isPressed = false;
}

}  // namespace engine
