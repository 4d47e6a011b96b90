/*
 * Keeps at most one back-key subscription per instance, by token, and moves scroll views by shares
 * of their range, where 1 is the top.
 */
#include "game/screens/BackKeyAndScroll.h"

#include "game/core/ConstantStorage.h"

namespace Trickfield {

// Harmless when nothing is registered, which lets ListenToBackKey call it first every time.
void BackKeyAndScroll::StopListening() {
    if (listening_) {
        GameManager::BackButtonClicked.Remove(token_);
        listening_ = false;
    }
}

// True means the name was an arrow, even if `scroll` is null and nothing moved.
bool BackKeyAndScroll::StepForArrow(std::string_view buttonName, engine::ScrollView* scroll) {
    if (buttonName == ConstantStorage::upArrow) {
        ScrollBy(scroll, kArrowStep);
        return true;
    }
    if (buttonName == ConstantStorage::downArrow) {
        ScrollBy(scroll, -kArrowStep);
        return true;
    }
    return false;
}

void BackKeyAndScroll::ScrollBy(engine::ScrollView* scroll, float delta) {
    if (scroll != nullptr) {
        scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() + delta);
    }
}

void BackKeyAndScroll::ScrollToTop(engine::ScrollView* scroll) {
    if (scroll != nullptr) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

}  // namespace Trickfield
