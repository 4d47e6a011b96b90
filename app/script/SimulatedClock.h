#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "engine/core/Clock.h"

namespace sim {

// The local date and time of a simulated run: where the run started, plus the simulated time so
// far. The game's day-long waits then pass at the simulator's pace, not the machine's.
class SimulatedClock final : public engine::Clock {
public:
    using Seconds = std::function<double()>;

    SimulatedClock(std::chrono::system_clock::time_point start, Seconds elapsed)
        : start_(start), elapsed_(std::move(elapsed)) {}

    std::chrono::system_clock::time_point Now() const override;

private:
    std::chrono::system_clock::time_point start_;
    Seconds elapsed_;
};

}  // namespace sim
