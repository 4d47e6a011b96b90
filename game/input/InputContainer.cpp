/*
 * Holds a component reference beside an observer pointer and fills in whichever is missing by a
 * dynamic cast when it is asked for.
 */
#include "game/input/InputContainer.h"

namespace Trickfield {

InputContainer::InputContainer(engine::Component* object) {
    SetObject(object);
}

IInputObserver* InputContainer::Result() {
    // Has to come before the cached pointer is used: once the component is destroyed, result_
    // dangles.
    if (resultIsObject_ && !ObjectField) {
        result_ = nullptr;
        resultIsObject_ = false;
    }
    if (result_ == nullptr) {
        result_ = dynamic_cast<IInputObserver*>(ObjectField.get());
        resultIsObject_ = result_ != nullptr;
    }
    return result_;
}

void InputContainer::SetResult(IInputObserver* observer) {
    result_ = observer;
    resultIsObject_ = false;
    if (auto* object = dynamic_cast<engine::Component*>(observer)) {
        ObjectField = object;
        resultIsObject_ = true;
    }
}

engine::Component* InputContainer::Object() {
    // With resultIsObject_ set and ObjectField empty, the component is gone, so result_ must not
    // be cast.
    if (!ObjectField && !resultIsObject_) {
        if (auto* object = dynamic_cast<engine::Component*>(result_)) {
            ObjectField = object;
            resultIsObject_ = true;
        }
    }
    return ObjectField.get();
}

void InputContainer::SetObject(engine::Component* object) {
    ObjectField = object;
    // Dropping the cache makes the next Result() cast the new component.
    result_ = nullptr;
    resultIsObject_ = false;
}

}  // namespace Trickfield
