/*
 * Parses a screen size and DPI such as 1080x1920@440, giving nothing unless all three parts are
 * complete numbers in range.
 */
#include "app/script/ScreenSize.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace sim {

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty()) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "10a" fails.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::optional<ScreenSize> ScreenSize::Parse(const std::string& text) {
    const auto x = text.find('x');
    const auto at = text.find('@');
    if (x == std::string::npos || at == std::string::npos || at < x) {
        return std::nullopt;
    }
    ScreenSize screen;
    const std::string_view all(text);
    // For 1080x1920@440, x is 4 and at is 9, so the height is the 4 characters from index 5.
    if (!ParseNumber(all.substr(0, x), screen.width) ||
        !ParseNumber(all.substr(x + 1, at - x - 1), screen.height) ||
        !ParseNumber(all.substr(at + 1), screen.dpi)) {
        return std::nullopt;
    }
    // from_chars accepts "inf" and "nan", and a NaN would pass the test for negatives, hence
    // isfinite. A DPI of 0 is allowed.
    if (screen.width <= 0 || screen.height <= 0 || !std::isfinite(screen.dpi) ||
        screen.dpi < 0.0f) {
        return std::nullopt;
    }
    return screen;
}

}  // namespace sim
