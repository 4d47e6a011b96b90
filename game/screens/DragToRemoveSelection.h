#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AllEnums.h"

namespace Trickfield {

class RoutienScreen;

// One of the routine's five slots; a tap on a filled slot empties it.
class DragToRemoveSelection : public engine::Component {
public:
    TrickType trick = TrickType::none;
    engine::TextLabel* trickText = nullptr;
    engine::Image* trickBase = nullptr;
    // Taken from the screen factory when the slot wakes.
    RoutienScreen* routienScreen = nullptr;

    void RemoveItem();

protected:
    // Finds the routine builder, unless the scene set it, and listens to the slot's own button.
    void Awake() override;
};

}  // namespace Trickfield
