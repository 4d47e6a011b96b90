#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Trickfield {

// One row of the practice list. The row template wires these parts; the list only restyles a row
// for an unlocked trick and gives its button the tap action.
class PracticeTrickItem : public engine::Component {
public:
    engine::Image* icon = nullptr;
    engine::Image* frame = nullptr;
    engine::TextLabel* trickName = nullptr;
    engine::Slider* practiceProgressBar = nullptr;
    engine::Button* trickButton = nullptr;
    engine::Image* mainBg = nullptr;
    engine::SceneObject* trickProgress = nullptr;
    // Marks a trick that is ready to perform.
    engine::SceneObject* badge = nullptr;
    // Marks a locked trick; hidden on the row of an unlocked one.
    engine::SceneObject* lockIcon = nullptr;
};

}  // namespace Trickfield
