#pragma once

#include "game/ui/panel/PanelBase.h"

namespace Trickfield {

// A page that lies over the screens; the popup factory stacks them.
// It is visible exactly while its own object is active.
class PopupBase : public PanelBase {
public:
    bool IsActive() const override;
    // Replays the screen-change effect, then shows the object.
    void Activate() override;
    void Deactivate() override;
    // Hides the panel directly, leaving the factory's records as they are.
    void OnBackKeyPressed() override;

protected:
    PopupBase() = default;
};

}  // namespace Trickfield
