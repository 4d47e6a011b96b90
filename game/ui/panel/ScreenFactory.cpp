/*
 * Shows screens, by reference or by class name, and records the latest as current. Lookups by name
 * end in the same steps as direct calls: the object is switched at once, while the OnShow or
 * OnHide hook waits for the next frame. Hiding a screen leaves the current record alone.
 */
#include "game/ui/panel/ScreenFactory.h"

#include "engine/input/KeyCode.h"

namespace Trickfield {

void ScreenFactory::Init() {
    UIAbstractFactory<ScreenBase>::Init();
    instance_.of(services()) = this;
    if (defaultScreen != nullptr) {
        // The first screen is simply there; it does not get an OnShow.
        defaultScreen->Activate();
        currentScreen_ = defaultScreen;
    }
}

void ScreenFactory::OnDestroy() {
    // Only the registered factory clears the slot, so a late destruction cannot unregister a newer
    // one.
    if (instance_.of(services()) == this) {
        instance_.of(services()) = nullptr;
    }
}

void ScreenFactory::Notify(int keyCode) {
    if (keyCode != engine::KeyCode::Escape) {
        return;
    }
    // May be a screen that is already hidden; null if none was activated or it was destroyed.
    if (ScreenBase* current = currentScreen()) {
        current->OnBackKeyPressed();
    }
}

void ScreenFactory::ActivateScreen(ScreenBase& screen) {
    screen.Activate();
    ScheduleShow(screen);
    currentScreen_ = &screen;
}

ScreenBase* ScreenFactory::Activate(std::string_view className) {
    ScreenBase* screen = GetPanelNamed(className);
    if (screen == nullptr) {
        ReportMissing(std::string(className));
        return nullptr;
    }
    ActivateScreen(*screen);
    return screen;
}

ScreenBase* ScreenFactory::Deactivate(std::string_view className) {
    ScreenBase* screen = GetPanelNamed(className);
    if (screen == nullptr) {
        ReportMissing(std::string(className));
        return nullptr;
    }
    return Deactivate(*screen);
}

ScreenBase* ScreenFactory::Deactivate(ScreenBase& panel) {
    panel.Deactivate();
    ScheduleHide(panel);
    return &panel;
}

}  // namespace Trickfield
