/*
 * Registers a stored click action on a button, skipping empty ones.
 */
#include "game/ui/panel/ButtonHandler.h"

#include "engine/ui/Button.h"

namespace Trickfield {

void ButtonHandler::BindTo(engine::Button& button) const {
    if (run_) {
        button.onClick.AddAuthored(run_);
    }
}

}  // namespace Trickfield
