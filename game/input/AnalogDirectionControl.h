#pragma once

#include <glm/vec2.hpp>

#include "game/input/IAnalogDirectionControl.h"
#include "game/input/IDirectionControl.h"

namespace Trickfield {

// A continuous direction that can also be read as four on/off directions by the signs of its
// components (y grows downwards).
class AnalogDirectionControl : public IDirectionControl {
public:
    explicit AnalogDirectionControl(const IAnalogDirectionControl& control);

    bool Up() const override;
    bool Down() const override;
    bool Left() const override;
    bool Right() const override;
    glm::vec2 Value() const override;

private:
    const IAnalogDirectionControl& control_;
};

}  // namespace Trickfield
