#pragma once

namespace Trickfield {

// An on/off control, such as a key.
class IDigitalControl {
public:
    virtual ~IDigitalControl() = default;
    virtual bool Pressed() const = 0;
};

}  // namespace Trickfield
