/*
 * Walks the panel lists of both factories and passes each non-null entry, shown or hidden, to a
 * callback with a fixed kind label.
 */
#include "game/ui/panel/ListedPanels.h"

#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

void ForEachListedPanel(const std::function<void(PanelBase& panel, const char* kind)>& visit) {
    // Null before set-up and after destruction; the screens are then skipped.
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        for (ScreenBase* screen : screens->allPanels) {
            if (screen != nullptr) {
                visit(*screen, "screen");
            }
        }
    }
    if (PopupFactory* popups = PopupFactory::Instance()) {
        for (PopupBase* popup : popups->allPanels) {
            if (popup != nullptr) {
                visit(*popup, "popup");
            }
        }
    }
}

}  // namespace Trickfield
