#include "engine/ui/Button.h"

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

}  // namespace engine
