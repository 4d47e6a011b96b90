#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

// The page's own clock (Date.now(), milliseconds in a double). The C library's time here is
// 32 bits wide and would read 1901 from January 2038 on.
class PageClock final : public Clock {
public:
    std::chrono::system_clock::time_point Now() const override;
};

}  // namespace engine
