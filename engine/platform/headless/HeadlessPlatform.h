#pragma once

#include "engine/input/InputSnapshot.h"
#include "engine/platform/api/Platform.h"

namespace engine {

// A platform without a window: tests and the simulator write the input of the coming frame into
// `next()`. After each poll the one-frame edges are cleared: keys and pointer presses no longer
// count as "this frame", ended touches are lifted, and remaining touches become stationary unless
// the driver moves them again.
class HeadlessPlatform : public Platform {
public:
    void PollInput(InputSnapshot& snapshot) override;

    InputSnapshot& next() { return next_; }

    void PressKey(int keyCode);
    void ReleaseKey(int keyCode);

private:
    InputSnapshot next_;
};

}  // namespace engine
