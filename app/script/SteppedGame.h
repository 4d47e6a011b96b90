#pragma once

#include <functional>
#include <string>

#include "app/script/ScriptedGame.h"

namespace sim {

// The part of a scripted game that the simulator and the desktop game run the same way: lines
// stamped with the game's clock, frames stepped until a condition holds, and pausing.
class SteppedGame : public ScriptedGame {
public:
    void Say(const std::string& text) override;
    bool RunUntil(const std::function<bool()>& done, double limitSeconds) override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }

protected:
    // Seconds of the game's clock since the first start; during a frame, the time it shows.
    virtual double now() const = 0;
    // One frame of the game, or one frame's time passing while it is paused.
    virtual void StepOrIdle() = 0;

    bool paused_ = false;
};

}  // namespace sim
