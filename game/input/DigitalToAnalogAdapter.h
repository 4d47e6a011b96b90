#pragma once

#include "game/input/IAnalogControl.h"
#include "game/input/IDigitalControl.h"

namespace Trickfield {

// Reads an on/off control as 1 or 0.
class DigitalToAnalogAdapter : public IAnalogControl {
public:
    explicit DigitalToAnalogAdapter(const IDigitalControl& control);

    float Value() const override;

private:
    const IDigitalControl& control_;
};

}  // namespace Trickfield
