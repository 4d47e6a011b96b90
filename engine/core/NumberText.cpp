#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// A finite, non-zero number as its significant digits (no trailing zeros) and the power of ten
// of the first digit.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <typename T>
T ReadBack(const char* text);

template <>
float ReadBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}

template <>
double ReadBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as the same value: printf rounds correctly, so
// the first precision that round-trips gives the digits (the full precision always does).
template <typename T>
Decimal Shortest(T value, int maxDigits) {
    char text[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(text) == value) {
            break;
        }
    }
    Decimal decimal;
    const char* p = text;
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            decimal.digits.push_back(*p);
        }
    }
    decimal.exponent = std::atoi(p + 1);
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

// A whole number is written with all its exact digits, as printf's %f would write it
// ("84271120384" for that float, not the shorter digits padded with zeros): same length.
std::string Plain(const Decimal& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    // Built by appending: GCC 12's optimiser warns falsely about `"." + string` (-Wrestrict).
    std::string text;
    if (d.exponent >= 0) {
        const auto point = static_cast<std::size_t>(d.exponent + 1);
        text.append(d.digits, 0, point).append(1, '.').append(d.digits, point);
        return text;
    }
    text.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
    return text;
}

std::string WithExponent(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text.append(1, '.').append(d.digits, 1);
    }
    const int magnitude = std::abs(d.exponent);
    text.append(d.exponent < 0 ? "e-" : "e+");
    if (magnitude < 10) {
        text.append(1, '0');
    }
    text.append(std::to_string(magnitude));
    return text;
}

template <typename T>
std::string Text(T value, int maxDigits) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    const Decimal decimal = Shortest(value, maxDigits);
    const std::string plain = Plain(decimal, std::fabs(static_cast<double>(value)));
    const std::string exponent = WithExponent(decimal);
    std::string text(decimal.negative ? "-" : "");
    text.append(plain.size() <= exponent.size() ? plain : exponent);
    return text;
}

}  // namespace

std::string ShortestText(float value) {
    return Text(value, 9);
}

std::string ShortestText(double value) {
    return Text(value, 17);
}

std::optional<double> ReadReal(std::string_view text) {
    // strtod takes more than from_chars does; what it takes beyond is refused first.
    if (text.empty() || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xXpP") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
