#pragma once

#include "game/ui/panel/PanelBase.h"

namespace Trickfield {

// A full-display page; the screen factory keeps track of the current one.
class ScreenBase : public PanelBase {
protected:
    ScreenBase() = default;
};

}  // namespace Trickfield
