#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace sim {

// The whole of `text` read as a number of type T, the way std::from_chars reads one (no blanks,
// no "+", nothing left over), or nothing. Command-line options and script arguments both read
// their numbers with this.
template <typename T>
std::optional<T> ReadNumber(std::string_view text) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace sim
