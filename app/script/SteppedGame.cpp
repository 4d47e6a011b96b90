/*
 * Builds stamped lines, conditional stepping and pausing on the clock and frame step that
 * subclasses supply.
 */
#include "app/script/SteppedGame.h"

#include "app/script/Transcript.h"
#include "engine/runtime/Engine.h"

namespace sim {

void SteppedGame::Say(const std::string& text) {
    transcript().Add(now(), text);
}

bool SteppedGame::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    const double end = now() + limitSeconds;
    // Tested before the limit, so a condition the last frame fulfils still counts.
    while (!done()) {
        // The 1e-9 absorbs floating-point rounding that could otherwise cost an extra frame.
        if (now() >= end - 1e-9 || quitRequested()) {
            return false;
        }
        StepOrIdle();
    }
    return true;
}

void SteppedGame::SetPaused(bool paused) {
    paused_ = paused;
    engine().SetPaused(paused);
}

}  // namespace sim
