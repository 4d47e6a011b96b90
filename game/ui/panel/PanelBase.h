#pragma once

#include "engine/scene/SceneObject.h"
#include "game/ui/panel/IPanel.h"
#include "game/ui/panel/UIBehaviour.h"

namespace Trickfield {

// A page of the interface: a screen or a popup. Each of its buttons is given its handler where the
// scene builder makes it (ButtonHandler); a panel that still tells its buttons apart by name has
// them lead to OnButtonEventReceived, which hands the clicked object to OnButtonClick.
// A panel is visible exactly while its own object is active.
class PanelBase : public UIBehaviour, public IPanel {
public:
    virtual bool IsActive() const;
    virtual void Init() {}
    // Replays the screen-change effect, then shows the object.
    void Activate() override;
    void Deactivate() override;
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Hides the panel directly, leaving the factory's records as they are.
    virtual void OnBackKeyPressed();

    // Where every button of the panel reports its click: asks the event system which object was
    // just clicked and passes it on.
    void OnButtonEventReceived();
    // The sound every button click makes, before the button's handler runs.
    void PlayClickSound();

protected:
    PanelBase() = default;

    // Plays the click sound; a panel handling clicks by name calls this first, then reads it.
    virtual void OnButtonClick(engine::SceneObject& button);
};

}  // namespace Trickfield
