/*
 * Keeps opened popups in a stack of weak-style references and closes them from the top. Opening
 * shows the popup, schedules its show hook and pushes an entry; closing hides it and schedules the
 * hide hook. Popups can also hide themselves, so the closing paths that need an open popup call
 * Prune first to drop stale top entries.
 */
#include "game/ui/panel/PopupFactory.h"

#include "engine/input/KeyCode.h"

namespace Trickfield {

void PopupFactory::Init() {
    UIAbstractFactory<PopupBase>::Init();
    instance_.of(services()) = this;
    if (defaultPopup != nullptr) {
        Activate(*defaultPopup);
    }
}

void PopupFactory::OnDestroy() {
    if (instance_.of(services()) == this) {
        instance_.of(services()) = nullptr;
    }
}

PopupBase* PopupFactory::CurrentPopup() const {
    return screenStack.empty() ? nullptr : screenStack.back().get();
}

std::vector<PopupBase*> PopupFactory::StackedPopups() const {
    std::vector<PopupBase*> popups;
    popups.reserve(screenStack.size());
    for (const engine::Ref<PopupBase>& entry : screenStack) {
        popups.push_back(entry.get());
    }
    return popups;
}

void PopupFactory::Notify(int keyCode) {
    if (keyCode != engine::KeyCode::Escape) {
        return;
    }
    if (PopupBase* current = CurrentPopup()) {
        current->OnBackKeyPressed();
    }
}

PopupBase* PopupFactory::Activate(PopupBase& popup) {
    popup.Activate();
    ScheduleShow(popup);
    // Opening A twice stacks [A, A]; closing the top hides A, and the next Prune drops the other
    // entry.
    screenStack.emplace_back(&popup);
    return &popup;
}

PopupBase* PopupFactory::Deactivate(PopupBase& popup) {
    if (screenStack.empty()) {
        return &popup;
    }
    if (!Prune()) {
        return nullptr;
    }
    Hide(popup);
    return &popup;
}

void PopupFactory::DeactivateTopPopup() {
    if (screenStack.empty()) {
        return;
    }
    if (PopupBase* top = PopTop()) {
        Hide(*top);
    }
}

bool PopupFactory::CloseOpenPopup() {
    if (!Prune()) {
        return false;
    }
    DeactivateTopPopup();
    return true;
}

bool PopupFactory::Prune() {
    // With [A open, B hidden, C destroyed], C and B go and A stays; with [A hidden, B open]
    // nothing is dropped.
    while (!screenStack.empty() && !(screenStack.back() && screenStack.back()->IsActive())) {
        screenStack.pop_back();
    }
    return !screenStack.empty();
}

bool PopupFactory::TopIsNamed(const std::string& className) const {
    const PopupBase* top = CurrentPopup();
    return top != nullptr && ClassNameOf(*top) == className;
}

PopupBase* PopupFactory::PopTop() {
    // The stack must not be empty here, so callers check first; a destroyed popup comes back as
    // null.
    PopupBase* top = screenStack.back().get();
    screenStack.pop_back();
    return top;
}

void PopupFactory::Hide(PopupBase& popup) {
    popup.Deactivate();
    ScheduleHide(popup);
}

}  // namespace Trickfield
