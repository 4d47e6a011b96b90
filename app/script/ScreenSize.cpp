/*
 * Reads a "WxH@DPI" text by cutting it at the first 'x' and the first '@' and checking the three
 * numbers.
 */
#include "app/script/ScreenSize.h"

#include <cmath>
#include <string_view>

#include "app/script/ReadNumber.h"

namespace sim {

std::optional<ScreenSize> ScreenSize::Parse(const std::string& text) {
    const auto x = text.find('x');
    const auto at = text.find('@');
    if (x == std::string::npos || at == std::string::npos || at < x) {
        return std::nullopt;
    }
    const std::string_view all(text);
    const auto width = ReadNumber<decltype(ScreenSize::width)>(all.substr(0, x));
    // In 1080x1920@440 `x` is 4 and `at` is 9, so the height is the 4 characters from position 5.
    const auto height = ReadNumber<decltype(ScreenSize::height)>(all.substr(x + 1, at - x - 1));
    const auto dpi = ReadNumber<decltype(ScreenSize::dpi)>(all.substr(at + 1));
    if (!width || !height || !dpi) {
        return std::nullopt;
    }
    ScreenSize screen;
    screen.width = *width;
    screen.height = *height;
    screen.dpi = *dpi;
    // std::from_chars also reads "inf" and "nan" as floats, hence the finite test.
    if (screen.width <= 0 || screen.height <= 0 || !std::isfinite(screen.dpi) ||
        screen.dpi < 0.0f) {
        return std::nullopt;
    }
    return screen;
}

}  // namespace sim
