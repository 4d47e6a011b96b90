#pragma once

#include "engine/ui/Button.h"
#include "game/ui/panel/PanelBase.h"

namespace Trickfield {

// Wires a button into the panel's layout: its clicks reach the panel's OnButtonEventReceived,
// for a panel that tells its buttons apart by name (see ButtonHandler for one handler per
// button). The wiring is authored, so code that clears the button's own listeners leaves it.
void BindButtonToPanel(engine::Button& button, PanelBase& panel);

}  // namespace Trickfield
