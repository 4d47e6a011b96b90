#pragma once

#include <functional>

#include "game/ui/panel/PanelBase.h"

namespace Trickfield {

// Calls `visit` with every panel the factories list, the screens' first, and its kind ("screen"
// or "popup"): for code that reports what the player sees (the simulator's transcript, the
// browser page's probe).
void ForEachListedPanel(const std::function<void(PanelBase& panel, const char* kind)>& visit);

}  // namespace Trickfield
