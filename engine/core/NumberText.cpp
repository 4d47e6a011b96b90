#include "engine/core/NumberText.h"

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
    if (d.exponent >= 0) {
        const auto point = static_cast<std::size_t>(d.exponent + 1);
        return d.digits.substr(0, point) + "." + d.digits.substr(point);
    }
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string WithExponent(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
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
    return (decimal.negative ? "-" : "") + (plain.size() <= exponent.size() ? plain : exponent);
}

}  // namespace

std::string ShortestText(float value) {
    return Text(value, 9);
}

std::string ShortestText(double value) {
    return Text(value, 17);
}

}  // namespace engine
