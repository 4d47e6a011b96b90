/*
 * Selects and presses clickable buttons, given either the button or the object that carries it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine {

bool EventSystem::Click(Button& button) {
    if (!button.IsClickable()) {
        return false;
    }
    // Press raises onClick, so the selection has to be in place before it.
    SetSelectedGameObject(&button.gameObject());
    return button.Press();
}

bool EventSystem::Click(SceneObject& object) {
    Button* button = object.GetComponent<Button>();
    return button != nullptr && Click(*button);
}

EventSystem* EventSystem::Find(const Scene& scene) {
    return scene.FindObjectOfType<EventSystem>();
}

}  // namespace engine
