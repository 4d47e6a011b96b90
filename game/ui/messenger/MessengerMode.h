#pragma once

#include <cstdint>

namespace Trickfield {

// Whether a broadcast that nobody listens to is an error.
enum class MessengerMode : std::int32_t {
    DONT_REQUIRE_LISTENER = 0,
    REQUIRE_LISTENER = 1,
};

}  // namespace Trickfield
