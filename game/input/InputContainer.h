#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/input/IInputObserver.h"

namespace Trickfield {

// A scene-assignable slot for a key observer. The scene stores a component; the container hands
// it out as an IInputObserver, converting once and keeping the outcome. A destroyed component
// reads as an empty slot.
class InputContainer {
public:
    InputContainer() = default;
    explicit InputContainer(engine::Component* object);

    // The observer held, or null when the slot is empty or its object is not an observer.
    IInputObserver* Result();
    void SetResult(IInputObserver* observer);

    // The engine object held; when only an observer was given, that observer if it is one.
    engine::Component* Object();
    void SetObject(engine::Component* object);

    // The type the slot expects, for authoring tools only.
    std::string ResultType = "IInputObserver";

private:
    engine::Ref<engine::Component> ObjectField;
    IInputObserver* result_ = nullptr;
    // The cached observer is the component in ObjectField, so it dies with it.
    bool resultIsObject_ = false;
};

}  // namespace Trickfield
