#pragma once

#include "game/ui/panel/PanelBase.h"

namespace Trickfield {

// A full-display page; the screen factory keeps track of the current one.
// It is visible exactly while its own object is active.
class ScreenBase : public PanelBase {
public:
    bool IsActive() const override;
    // Replays the screen-change effect, then shows the object.
    void Activate() override;
    void Deactivate() override;
    // Hides the panel directly, leaving the factory's records as they are.
    void OnBackKeyPressed() override;

protected:
    ScreenBase() = default;
};

}  // namespace Trickfield
