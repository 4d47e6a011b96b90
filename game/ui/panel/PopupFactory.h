#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/input/IInputObserver.h"
#include "game/ui/panel/PopupBase.h"
#include "game/ui/panel/UIAbstractFactory.h"

namespace Trickfield {

// Opens and closes popups and keeps the stack of opened ones, newest on top. Entries of popups
// that were hidden some other way stay until a deactivation finds them hidden at the top.
class PopupFactory : public UIAbstractFactory<PopupBase>, public IInputObserver {
public:
    // Set while the factory is set up; cleared when it is destroyed.
    static PopupFactory* Instance() { return instance_; }

    // Opened at set-up when set.
    PopupBase* defaultPopup = nullptr;

    // The top of the stack, hidden or not; null when the stack is empty.
    PopupBase* CurrentPopup() const;
    // The stacked popups, bottom first (null where a popup was destroyed).
    std::vector<PopupBase*> StackedPopups() const;

    // The back key (Escape) goes to the current popup; other keys are ignored.
    void Notify(int keyCode) override;

    // Shows the popup, runs its OnShow next frame and pushes it, even if it is stacked already.
    template <typename T>
    T* Activate();
    PopupBase* Activate(PopupBase& popup);

    // Hides the popup of class T and runs its OnHide next frame. When T is on top (after the
    // hidden entries there are dropped) its entry is popped; otherwise the stack stays as it is.
    // Null, with nothing hidden, when the stack is or becomes empty.
    template <typename T>
    T* Deactivate();
    // Hides the popup without popping it. Returns it untouched when the stack is empty, and null
    // when dropping hidden entries empties the stack.
    PopupBase* Deactivate(PopupBase& popup);
    // Pops the top popup and hides it; nothing happens when the stack is empty.
    void DeactivateTopPopup();
    // The back key's first job where a popup is open: drops hidden entries from the top, then
    // closes the open popup found there. False when none is open.
    bool CloseOpenPopup();

protected:
    void Init() override;
    void OnDestroy() override;

private:
    // Drops hidden (or destroyed) popups from the top; false when the stack ends up empty.
    bool Prune();
    bool TopIsNamed(const std::string& className) const;
    PopupBase* PopTop();
    void Hide(PopupBase& popup);

    static inline PopupFactory* instance_ = nullptr;

    std::vector<engine::Ref<PopupBase>> screenStack;
};

template <typename T>
T* PopupFactory::Activate() {
    T* popup = GetPanel<T>();
    if (popup == nullptr) {
        ReportMissing(ClassNameOf<T>());
        return nullptr;
    }
    Activate(static_cast<PopupBase&>(*popup));
    return popup;
}

template <typename T>
T* PopupFactory::Deactivate() {
    if (!Prune()) {
        return nullptr;
    }
    T* target = TopIsNamed(ClassNameOf<T>()) ? dynamic_cast<T*>(PopTop()) : GetPanel<T>();
    if (target == nullptr) {
        ReportMissing(ClassNameOf<T>());
        return nullptr;
    }
    Hide(*target);
    return target;
}

}  // namespace Trickfield
