/*
 * Wraps an IDirectionControl and is one itself, so it can replace the original or be stacked on
 * another wrapper.
 */
#pragma once

#include <glm/vec2.hpp>

#include "game/input/IDirectionControl.h"

namespace Trickfield {

// Mirrors another direction control on either axis.
class InvertableDirectionControl : public IDirectionControl {
public:
    InvertableDirectionControl(const IDirectionControl& control, bool invertX, bool invertY);

    bool Up() const override;
    bool Down() const override;
    bool Left() const override;
    bool Right() const override;
    glm::vec2 Value() const override;

    // Public and read on each query, so an axis can be flipped at run time.
    bool invertX;
    bool invertY;

private:
    const IDirectionControl& control_;
};

}  // namespace Trickfield
