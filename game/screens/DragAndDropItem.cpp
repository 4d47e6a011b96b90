/*
 * Passes a tapped trick item on to the routine builder, which it looks up once on waking.
 */
#include "game/screens/DragAndDropItem.h"

#include "game/screens/RoutienScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

void DragAndDropItem::Awake() {
    if (routienScreen == nullptr) {
        if (ScreenFactory* screens = ScreenFactory::Instance()) {
            routienScreen = screens->GetPanel<RoutienScreen>();
        }
    }
}

void DragAndDropItem::OnItemSelected() {
    if (routienScreen == nullptr) {
        log().Error("Trick item '" + gameObject().name() + "' has no routine builder to go to");
        return;
    }
    // The item hands over its own transform; choosing a slot is left to the routine builder.
    routienScreen->OnItemDrop(transform());
}

}  // namespace Trickfield
