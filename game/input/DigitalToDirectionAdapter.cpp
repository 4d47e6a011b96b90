/*
 * Answers each direction by polling the control wired to it, caching nothing; the four are
 * independent, so opposite directions can read true together.
 */
#include "game/input/DigitalToDirectionAdapter.h"

namespace Trickfield {

// All four parameters share one type, so a swapped pair still compiles and silently swaps
// directions.
DigitalToDirectionAdapter::DigitalToDirectionAdapter(const IDigitalControl& up,
                                                     const IDigitalControl& down,
                                                     const IDigitalControl& left,
                                                     const IDigitalControl& right)
    : up_(up), down_(down), left_(left), right_(right) {}

bool DigitalToDirectionAdapter::Up() const {
    return up_.Pressed();
}
bool DigitalToDirectionAdapter::Down() const {
    return down_.Pressed();
}
bool DigitalToDirectionAdapter::Left() const {
    return left_.Pressed();
}
bool DigitalToDirectionAdapter::Right() const {
    return right_.Pressed();
}

}  // namespace Trickfield
