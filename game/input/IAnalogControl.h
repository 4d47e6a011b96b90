#pragma once

namespace Trickfield {

// A control with a continuous value, such as a trigger.
class IAnalogControl {
public:
    virtual ~IAnalogControl() = default;
    virtual float Value() const = 0;
};

}  // namespace Trickfield
