#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Reports GL errors without flooding the log: an error is logged the first time it shows at a
// place in the frame, never again from there, so a fault that repeats every frame costs one line.
class GlErrorLog {
public:
    explicit GlErrorLog(Log& log) : log_(log) {}

    // Takes the pending GL errors; true when there were none. `where` names the step just done
    // and must outlive this object (a string literal).
    bool Check(std::string_view where);

    // The checks made every frame ask GL only on every `frames`-th frame (1: every frame). In a
    // browser each question is a round trip to the GPU process that waits for all the drawing
    // before it, so asking every frame keeps the page from drawing ahead; GL keeps an error
    // until it is asked, and the next due check reports it, named after its own step.
    void SetFramesPerCheck(int frames) {
        framesPerCheck_ = frames < 1 ? 1 : frames;
        frame_ = -1;
    }
    // Counts a frame; call once at the start of each.
    void BeginFrame() { frame_ = (frame_ + 1) % framesPerCheck_; }
    // Check() on a frame that is due (the last of each round); true on the others.
    bool CheckInFrame(std::string_view where) {
        return (framesPerCheck_ > 1 && frame_ != framesPerCheck_ - 1) || Check(where);
    }

    // Logs `message` once per `key` (a string literal naming the fault): for faults found by the
    // renderer itself, such as a mesh it refuses to draw.
    void Once(std::string_view key, std::string_view message);

    Log& log() { return log_; }

private:
    bool Reported(std::string_view key);

    Log& log_;
    std::vector<std::string_view> reported_;
    int framesPerCheck_ = 1;
    int frame_ = -1;  // of the current round of framesPerCheck_, from 0; -1 before the first
};

}  // namespace engine
