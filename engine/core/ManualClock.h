#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

// A clock that stands still until it is set or advanced, for tests and the simulator.
class ManualClock final : public Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    explicit ManualClock(TimePoint start = TimePoint{}) : now_(start) {}

    TimePoint Now() const override;
    void Set(TimePoint now);
    void Advance(std::chrono::system_clock::duration by);

private:
    TimePoint now_;
};

}  // namespace engine
