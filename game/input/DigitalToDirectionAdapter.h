/*
 * Lets four separate on/off controls stand in where an IDigitalDirectionControl is expected, for
 * instance as the source of a DigitalDirectionControl.
 */
#pragma once

#include "game/input/IDigitalControl.h"
#include "game/input/IDigitalDirectionControl.h"

namespace Trickfield {

// Four on/off controls read as the four directions.
class DigitalToDirectionAdapter : public IDigitalDirectionControl {
public:
    DigitalToDirectionAdapter(const IDigitalControl& up, const IDigitalControl& down,
                              const IDigitalControl& left, const IDigitalControl& right);

    bool Up() const override;
    bool Down() const override;
    bool Left() const override;
    bool Right() const override;

private:
    // References, not copies: the controls must outlive the adapter, and one control may serve
    // several directions.
    const IDigitalControl& up_;
    const IDigitalControl& down_;
    const IDigitalControl& left_;
    const IDigitalControl& right_;
};

}  // namespace Trickfield
