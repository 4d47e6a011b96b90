#pragma once

#include "engine/ui/Button.h"
#include "game/ui/panel/PanelBase.h"

namespace Trickfield {

// Wires a button into the panel's layout: its clicks reach the panel's OnButtonEventReceived.
// The wiring is authored, so code that clears the button's own listeners leaves it in place.
void BindButtonToPanel(engine::Button& button, PanelBase& panel);

}  // namespace Trickfield
