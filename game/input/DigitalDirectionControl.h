#pragma once

#include <glm/vec2.hpp>

#include "game/input/IDigitalDirectionControl.h"
#include "game/input/IDirectionControl.h"

namespace Trickfield {

// On/off directions that can also be read as a vector: right gives x = 1, down gives y = 1.
class DigitalDirectionControl : public IDirectionControl {
public:
    explicit DigitalDirectionControl(const IDigitalDirectionControl& control);

    bool Up() const override;
    bool Down() const override;
    bool Left() const override;
    bool Right() const override;
    glm::vec2 Value() const override;

private:
    const IDigitalDirectionControl& control_;
};

}  // namespace Trickfield
