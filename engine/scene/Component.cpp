/*
 * Connects a component to the engine's services by going through its owning object to the scene
 * and on to the engine. `owner_` is used unchecked, so none of this works in a constructor, before
 * the component has an owner. Routines and delayed calls are registered with the component's own
 * pointer, which lets the scene stop them when it is destroyed.
 */
#include "engine/scene/Component.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->scene().engine();
}

const Time& Component::time() const {
    return engine().time();
}

const Input& Component::input() const {
    return engine().input();
}

Log& Component::log() const {
    return engine().log();
}

void Component::SetEnabled(bool enabled) {
    owner_->scene().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    // Stays true after a destroy request until the end of the frame, when `destroyed_` is set.
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    // Deactivation stops only the routines that exist at that moment, so one started later would
    // escape it.
    if (!owner_->activeInHierarchy() || destroyed_) {
        log().Error("Routine '" + std::string(name) + "' couldn't be started because the object '" +
                    owner_->name() + "' is inactive");
        return {};
    }
    return engine().routines().Start(this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) {
        engine().routines().Stop(handle);
    }
}

void Component::StopRoutine(std::string_view name) {
    engine().routines().Stop(this, name);
}

void Component::StopAllRoutines() {
    engine().routines().StopAll(this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return engine().routines().IsRunning(this, name);
}

void Component::Schedule(std::string_view name, double seconds, std::function<void()> fn) {
    // `destroyed_` is set before OnDisable and OnDestroy run for a destruction, so calls scheduled
    // there are dropped.
    if (destroyed_) {
        return;
    }
    engine().delayedCalls().Schedule(this, name, seconds, std::move(fn));
}

void Component::CancelScheduled(std::string_view name) {
    engine().delayedCalls().Cancel(this, name);
}

bool Component::IsScheduled(std::string_view name) const {
    return engine().delayedCalls().IsScheduled(this, name);
}

}  // namespace engine
