#pragma once

#include <chrono>

namespace engine {

// The wall clock, behind an interface so tests can set the date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

}  // namespace engine
