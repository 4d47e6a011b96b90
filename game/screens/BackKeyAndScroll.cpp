/*
 * Ends the back-key subscription that token_ stands for, with listening_ making a repeated
 * StopListening do nothing, and moves scroll views by normalized position, where 1 is the top;
 * null views are ignored.
 */
#include "game/screens/BackKeyAndScroll.h"

namespace Trickfield {

void BackKeyAndScroll::StopListening() {
    if (listening_) {
        GameManager::BackButtonClicked.Remove(token_);
        listening_ = false;
    }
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
