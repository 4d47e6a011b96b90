#include "game/input/AnalogToDigitalAdapter.h"

#include <cmath>

namespace Trickfield {

namespace {

// Rounds to the nearest integer, a tie going to the even one, whatever the floating-point
// environment's rounding mode is.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) {
        return below + 1.0;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace

AnalogToDigitalAdapter::AnalogToDigitalAdapter(const IAnalogControl& control) : control_(control) {}

bool AnalogToDigitalAdapter::Pressed() const {
    return RoundHalfToEven(static_cast<double>(control_.Value())) == 1.0;
}

}  // namespace Trickfield
