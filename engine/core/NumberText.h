#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as exactly `value`, written the way std::to_chars
// writes it: plain or with an exponent, whichever is shorter, plain on a tie ("440", "0.007",
// "1e+20", "-0", "inf", "nan"). The browser's C++ library has no floating-point to_chars, so
// every build uses this one.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The whole of `text` read as a number the way std::from_chars reads one (decimal, optional
// exponent, "inf", "nan"; no leading blank, no "+", no hexadecimal), or nothing when it is not
// one or does not fit a double.
std::optional<double> ReadReal(std::string_view text);

}  // namespace engine
