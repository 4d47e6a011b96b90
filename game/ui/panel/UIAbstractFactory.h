#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "game/ui/panel/UIBehaviour.h"

namespace Trickfield {

// The common part of the screen and popup factories: the panels of one kind, found by class
// name, and the one-frame delay before a panel's show and hide hooks run.
template <typename U>
class UIAbstractFactory : public UIBehaviour {
public:
    // Set by the scene builder; the factory never creates or destroys a panel.
    std::vector<U*> allPanels;

    // The first listed panel whose class is named like T. Only the name counts, so a class
    // derived from T does not match.
    template <typename T>
    T* GetPanel();
    // The first listed panel of that class name, whatever its type; null when there is none.
    U* GetPanelNamed(std::string_view className) const;

    // Calls back in the next frame.
    engine::Routine CallBackRoutine(std::function<void()> callback);

protected:
    UIAbstractFactory() = default;

    virtual void Init() {}
    // Every listed panel gets its Init first, in list order, then the factory its own.
    void Awake() override;

    // The hooks run from a routine on the factory, so they are dropped if the factory's object
    // goes inactive, or the factory is destroyed, before the next frame.
    void ScheduleShow(U& panel);
    void ScheduleHide(U& panel);

    template <typename T>
    static const std::string& ClassNameOf();
    static std::string ClassNameOf(const U& panel) { return engine::ShortTypeName(typeid(panel)); }

    // Logs a request for a panel that the list does not have, which is a fault of the scene.
    void ReportMissing(const std::string& className) const;

private:
    void ScheduleHook(U& panel, void (U::*hook)());
};

template <typename U>
template <typename T>
T* UIAbstractFactory<U>::GetPanel() {
    const std::string& wanted = ClassNameOf<T>();
    U* panel = GetPanelNamed(wanted);
    if (panel == nullptr) {
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(panel);
    if (typed == nullptr) {
        log().Error("Panel '" + panel->gameObject().name() + "' is named " + wanted +
                    " but is another class of that name");
    }
    return typed;
}

template <typename U>
U* UIAbstractFactory<U>::GetPanelNamed(std::string_view className) const {
    for (U* panel : allPanels) {
        if (panel != nullptr && ClassNameOf(*panel) == className) {
            return panel;
        }
    }
    return nullptr;
}

template <typename U>
engine::Routine UIAbstractFactory<U>::CallBackRoutine(std::function<void()> callback) {
    co_await engine::NextFrame();
    if (callback) {
        callback();
    }
}

template <typename U>
void UIAbstractFactory<U>::Awake() {
    for (U* panel : allPanels) {
        if (panel != nullptr) {
            panel->Init();
        } else {
            log().Error("Factory '" + gameObject().name() + "' has an empty entry in its panels");
        }
    }
    Init();
}

template <typename U>
void UIAbstractFactory<U>::ScheduleShow(U& panel) {
    ScheduleHook(panel, &U::OnShow);
}

template <typename U>
void UIAbstractFactory<U>::ScheduleHide(U& panel) {
    ScheduleHook(panel, &U::OnHide);
}

template <typename U>
void UIAbstractFactory<U>::ScheduleHook(U& panel, void (U::*hook)()) {
    StartRoutine(CallBackRoutine([target = engine::Ref<U>(&panel), hook] {
        if (target) {
            (target.get()->*hook)();
        }
    }));
}

template <typename U>
template <typename T>
const std::string& UIAbstractFactory<U>::ClassNameOf() {
    static const std::string name = engine::ShortTypeName(typeid(T));
    return name;
}

template <typename U>
void UIAbstractFactory<U>::ReportMissing(const std::string& className) const {
    log().Error("Factory '" + gameObject().name() + "' has no panel of class " + className);
}

}  // namespace Trickfield
