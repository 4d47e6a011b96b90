#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/PerEngine.h"
#include "engine/scene/Ref.h"
#include "game/input/IInputObserver.h"
#include "game/ui/panel/ScreenBase.h"
#include "game/ui/panel/UIAbstractFactory.h"

namespace Trickfield {

// Shows and hides the screens and remembers the current one. It does not hide the screen being
// replaced: each screen's own activation hides the screens it takes over from.
class ScreenFactory : public UIAbstractFactory<ScreenBase>, public IInputObserver {
public:
    // Set while the factory is set up; cleared when it is destroyed.
    static ScreenFactory* Instance() { return instance_; }

    // Shown at set-up without its OnShow; may be left empty.
    ScreenBase* defaultScreen = nullptr;

    // The screen last activated through the factory; hiding it does not clear it.
    ScreenBase* currentScreen() const { return currentScreen_.get(); }

    // The back key (Escape) goes to the current screen; other keys are ignored.
    void Notify(int keyCode) override;

    // Shows the screen of class T, runs its OnShow next frame and makes it current.
    template <typename T>
    T* Activate();
    // Hides the screen of class T and runs its OnHide next frame.
    template <typename T>
    T* Deactivate();
    virtual ScreenBase* Deactivate(ScreenBase& panel);
    // The same by class name, for code that does not know the screen's type; a name the list does
    // not have is logged and gives null.
    ScreenBase* Activate(std::string_view className);
    ScreenBase* Deactivate(std::string_view className);

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void ActivateScreen(ScreenBase& screen);

    // One per engine, so a new run never reaches the last run's screens.
    static inline engine::PerEngine<ScreenFactory*> instance_{nullptr};

    engine::Ref<ScreenBase> currentScreen_;
};

template <typename T>
T* ScreenFactory::Activate() {
    T* screen = GetPanel<T>();
    if (screen == nullptr) {
        ReportMissing(ClassNameOf<T>());
        return nullptr;
    }
    ActivateScreen(*screen);
    return screen;
}

template <typename T>
T* ScreenFactory::Deactivate() {
    T* screen = GetPanel<T>();
    if (screen == nullptr) {
        ReportMissing(ClassNameOf<T>());
        return nullptr;
    }
    Deactivate(static_cast<ScreenBase&>(*screen));
    return screen;
}

}  // namespace Trickfield
