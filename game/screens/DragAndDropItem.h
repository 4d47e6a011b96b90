#pragma once

#include "engine/scene/Component.h"
#include "game/core/AllEnums.h"

namespace Trickfield {

class RoutienScreen;

// A trick in the routine builder's list; a tap offers it to the first empty slot.
class DragAndDropItem : public engine::Component {
public:
    TrickType trick = TrickType::none;
    // Taken from the screen factory when the item wakes.
    RoutienScreen* routienScreen = nullptr;

    // The item's button calls this.
    void OnItemSelected();

protected:
    void Awake() override;
};

}  // namespace Trickfield
