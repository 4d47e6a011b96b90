#pragma once

#include "engine/scene/SceneObject.h"
#include "game/ui/panel/IPanel.h"
#include "game/ui/panel/UIBehaviour.h"

namespace Trickfield {

// A page of the interface: a screen or a popup. Its buttons all lead to OnButtonEventReceived,
// which hands the clicked object to OnButtonClick; panels tell their buttons apart by name.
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

protected:
    PanelBase() = default;

    // Plays the click sound; panels with buttons call this first and then act on the name.
    virtual void OnButtonClick(engine::SceneObject& button);
};

}  // namespace Trickfield
