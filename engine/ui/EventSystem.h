#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Button;
class Scene;
class SceneObject;

// Routes clicks to buttons and remembers the selected UI object. A click first selects the
// button's object and then presses the button, so a click handler reads the pressed button from
// here.
class EventSystem : public Component {
public:
    // The selected object, or null (none selected, or destroyed since).
    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

    // Clicks the button when it takes clicks (see Button::IsClickable); returns whether it did.
    // A refused click selects nothing.
    bool Click(Button& button);
    // Clicks the button on this object; false when it has none.
    bool Click(SceneObject& object);

    // The scene's active event system, or null.
    static EventSystem* Find(const Scene& scene);

private:
    Ref<SceneObject> selected_;
};

}  // namespace engine
