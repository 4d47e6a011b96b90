/*
 * Passes a component's requests on through its owning object to the scene and the scene's
 * services. Routines and delayed calls are filed under the component's own pointer, which is how
 * the scene can later stop them all for that component. The owner is dereferenced unchecked, so it
 * must be set before these calls are used.
 */
#include "engine/scene/Component.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Services& Component::services() const {
    return owner_->scene().services();
}

Engine& Component::engine() const {
    return services().engine();
}

const Time& Component::time() const {
    return services().time();
}

const Input& Component::input() const {
    return services().input();
}

Log& Component::log() const {
    return services().log();
}

void Component::SetEnabled(bool enabled) {
    owner_->scene().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    // Deactivation stops routines once, as it happens, so a routine started on an already inactive
    // object would miss that stop. The component's own enabled flag is not tested: a disabled
    // component may start routines.
    if (!owner_->activeInHierarchy() || destroyed_) {
        log().Error("Routine '" + std::string(name) + "' couldn't be started because the object '" +
                    owner_->name() + "' is inactive");
        return {};
    }
    return services().routines().Start(this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) {
        services().routines().Stop(handle);
    }
}

void Component::StopRoutine(std::string_view name) {
    services().routines().Stop(this, name);
}

void Component::StopAllRoutines() {
    services().routines().StopAll(this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return services().routines().IsRunning(this, name);
}

void Component::Schedule(std::string_view name, double seconds, std::function<void()> fn) {
    // Destruction cancels the component's calls once, so a call added later could outlive the
    // component.
    if (destroyed_) {
        return;
    }
    services().delayedCalls().Schedule(this, name, seconds, std::move(fn));
}

void Component::CancelScheduled(std::string_view name) {
    services().delayedCalls().Cancel(this, name);
}

bool Component::IsScheduled(std::string_view name) const {
    return services().delayedCalls().IsScheduled(this, name);
}

}  // namespace engine
