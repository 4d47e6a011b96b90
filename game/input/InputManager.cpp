#include "game/input/InputManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Trickfield {

void InputManager::Update() {
    for (auto& entry : inputControls) {
        if (entry.oneShotControl && entry.oneShotControl->Pressed()) {
            NotifyObservers(entry);
        }
    }
}

void InputManager::NotifyObservers(InputControls& entry) {
    const int keyCode = entry.oneShotControl->keyCode;
    for (auto& container : entry.observers) {
        if (IInputObserver* observer = container.Result()) {
            observer->Notify(keyCode);
        } else if (engine::Component* object = container.Object()) {
            // A wiring mistake in the scene: say which object, and carry on with the others.
            log().Error("InputManager: '" + object->gameObject().Path() +
                        "' is not an input observer");
        }
    }
}

}  // namespace Trickfield
