#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollView.h"
#include "game/core/GameManager.h"

namespace Trickfield {

// What the practice list, the routine builder and the settings have in common: one back-key
// handler while the screen is shown, and a scroll view that the arrow buttons step through and
// that a fresh page starts at the top of.
class BackKeyAndScroll {
public:
    // How far one press of an arrow button moves a list, as a share of its scroll range.
    static constexpr float kArrowStep = 0.1f;

    // Calls `handler` on `owner` at each back key press, in place of any handler given before;
    // once the owner is destroyed the handler does nothing.
    template <typename T>
    void ListenToBackKey(T& owner, void (T::*handler)());
    void StopListening();

    static void ScrollBy(engine::ScrollView* scroll, float delta);
    static void ScrollToTop(engine::ScrollView* scroll);

private:
    engine::EventToken token_ = 0;
    bool listening_ = false;
};

template <typename T>
void BackKeyAndScroll::ListenToBackKey(T& owner, void (T::*handler)()) {
    StopListening();
    token_ = GameManager::BackButtonClicked.Add([self = engine::Ref<T>(&owner), handler] {
        if (self) {
            (self.get()->*handler)();
        }
    });
    listening_ = true;
}

}  // namespace Trickfield
