/*
 * Polls the referenced control on each read and stores no value, so that control must outlive the
 * adapter.
 */
#include "game/input/DigitalToAnalogAdapter.h"

namespace Trickfield {

DigitalToAnalogAdapter::DigitalToAnalogAdapter(const IDigitalControl& control)
    : control_(control) {}

float DigitalToAnalogAdapter::Value() const {
    return control_.Pressed() ? 1.0f : 0.0f;
}

}  // namespace Trickfield
