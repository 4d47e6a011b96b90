#pragma once

#include "game/input/IAnalogControl.h"
#include "game/input/IDigitalControl.h"

namespace Trickfield {

// Reads a continuous control as pressed when it rounds to 1 (halves round to the even neighbour,
// so 0.5 is released and 1.5 is not pressed either).
class AnalogToDigitalAdapter : public IDigitalControl {
public:
    explicit AnalogToDigitalAdapter(const IAnalogControl& control);

    bool Pressed() const override;

private:
    const IAnalogControl& control_;
};

}  // namespace Trickfield
