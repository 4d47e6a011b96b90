#pragma once

#include "game/ui/panel/PanelBase.h"

namespace Trickfield {

// A page that lies over the screens; the popup factory stacks them.
class PopupBase : public PanelBase {
protected:
    PopupBase() = default;
};

}  // namespace Trickfield
