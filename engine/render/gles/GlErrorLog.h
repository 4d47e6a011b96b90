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

    // Logs `message` once per `key` (a string literal naming the fault): for faults found by the
    // renderer itself, such as a mesh it refuses to draw.
    void Once(std::string_view key, std::string_view message);

    Log& log() { return log_; }

private:
    bool Reported(std::string_view key);

    Log& log_;
    std::vector<std::string_view> reported_;
};

}  // namespace engine
