#pragma once

#include "engine/input/Input.h"
#include "game/input/IDigitalControl.h"

namespace Trickfield {

// A key that counts as pressed only in the frame it goes down.
class DigitalOneShotControl : public IDigitalControl {
public:
    DigitalOneShotControl(const engine::Input& input, int keyCode);

    bool Pressed() const override;

    int keyCode;

private:
    const engine::Input* input_;
};

}  // namespace Trickfield
