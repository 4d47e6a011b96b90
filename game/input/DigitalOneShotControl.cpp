/*
 * Asks the input system afresh on each call, so a new keyCode counts from the next Pressed().
 */
#include "game/input/DigitalOneShotControl.h"

namespace Trickfield {

DigitalOneShotControl::DigitalOneShotControl(const engine::Input& input, int keyCode)
    : keyCode(keyCode), input_(&input) {}

bool DigitalOneShotControl::Pressed() const {
    return input_->GetKeyDown(keyCode);
}

}  // namespace Trickfield
