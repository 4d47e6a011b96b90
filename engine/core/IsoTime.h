#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes the time point as ISO 8601 local time with its UTC offset, e.g.
// "2026-12-24T05:40:00+01:00". Sub-second parts are written only when present (as many digits
// as needed, up to nine), so ParseIsoTime gives back exactly the same time point. Where the
// local offset is not a whole number of minutes (old local mean times) the text is in UTC
// instead, still exact. Returns "" if the C library cannot break the time down.
std::string FormatIsoLocalTime(std::chrono::system_clock::time_point time);

// Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)". Anything else, including an
// impossible date or a time outside what the clock can hold, gives nullopt.
std::optional<std::chrono::system_clock::time_point> ParseIsoTime(std::string_view text);

}  // namespace engine
