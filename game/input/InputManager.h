#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/input/DigitalOneShotControl.h"
#include "game/input/InputContainer.h"

namespace Trickfield {

// Watches the configured keys and, in the frame one goes down, notifies that key's observers in
// their configured order.
class InputManager : public engine::Component {
public:
    struct InputControls {
        // No control: the entry is skipped.
        std::optional<DigitalOneShotControl> oneShotControl;
        std::vector<InputContainer> observers;
    };

    std::vector<InputControls> inputControls;

protected:
    void Update() override;

private:
    void NotifyObservers(InputControls& entry);
};

}  // namespace Trickfield
