#include "game/ui/panel/ButtonHandler.h"

#include "engine/ui/Button.h"
#include "game/ui/panel/BindButtonToPanel.h"

namespace Trickfield {

ButtonHandler ButtonHandler::ByName(PanelBase& panel) {
    ButtonHandler byName;
    byName.run_ = [target = engine::Ref<PanelBase>(&panel)] {
        if (target) {
            target->OnButtonEventReceived();
        }
    };
    return byName;
}

void ButtonHandler::BindTo(engine::Button& button) const {
    if (run_) {
        button.onClick.AddAuthored(run_);
    }
}

}  // namespace Trickfield
