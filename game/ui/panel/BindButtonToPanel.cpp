/*
 * Forwards clicks through a Ref, so a click that arrives after the panel is destroyed does
 * nothing.
 */
#include "game/ui/panel/BindButtonToPanel.h"

#include "engine/scene/Ref.h"

namespace Trickfield {

void BindButtonToPanel(engine::Button& button, PanelBase& panel) {
    button.onClick.AddAuthored([target = engine::Ref<PanelBase>(&panel)] {
        if (target) {
            target->OnButtonEventReceived();
        }
    });
}

}  // namespace Trickfield
