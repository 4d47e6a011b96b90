/*
 * Hands the prepared input to the engine and then strips what may last one frame only.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cstddef>

namespace engine {

void HeadlessPlatform::PollInput(InputSnapshot& snapshot) {
    // The copy comes first, so this poll still delivers the edges cleared below.
    snapshot = next_;

    next_.keysDown.reset();
    next_.pointer.down = false;
    next_.pointer.up = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < next_.touchCount; ++i) {
        Touch touch = next_.touches[i];
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            continue;
        }
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
        // Surviving touches are packed to the front in order; kept never passes i, so no unread
        // touch is overwritten.
        next_.touches[kept++] = touch;
    }
    next_.touchCount = kept;
}

// The down bit lasts until the next poll, the held bit until ReleaseKey.
void HeadlessPlatform::PressKey(int keyCode) {
    if (keyCode >= 0 && keyCode < KeyCode::Count) {
        next_.keysDown.set(static_cast<std::size_t>(keyCode));
        next_.keysHeld.set(static_cast<std::size_t>(keyCode));
    }
}

void HeadlessPlatform::ReleaseKey(int keyCode) {
    if (keyCode >= 0 && keyCode < KeyCode::Count) {
        next_.keysHeld.reset(static_cast<std::size_t>(keyCode));
    }
}

}  // namespace engine
