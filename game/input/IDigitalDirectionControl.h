#pragma once

namespace Trickfield {

// Four on/off directions, such as arrow keys.
class IDigitalDirectionControl {
public:
    virtual ~IDigitalDirectionControl() = default;
    virtual bool Up() const = 0;
    virtual bool Down() const = 0;
    virtual bool Left() const = 0;
    virtual bool Right() const = 0;
};

}  // namespace Trickfield
