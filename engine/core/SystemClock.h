#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

// The device's real clock.
class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point Now() const override;
};

}  // namespace engine
