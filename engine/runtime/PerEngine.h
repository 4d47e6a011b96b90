#pragma once

#include <utility>

#include "engine/core/Event.h"
#include "engine/services/Services.h"

namespace engine {

// A value each engine keeps for itself, declared where a static member would be so that the code
// reads as if it were one (`SwipeController::expectedInput = ...`). Every access goes to the
// current engine (Services::Current), so a new engine starts from `initial` and nothing one run
// changed is seen by the next. With no engine at all, reads give `initial` and writes do nothing.
template <typename T>
class PerEngine {
public:
    PerEngine() = default;
    explicit PerEngine(T initial) : initial_(std::move(initial)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& get() const { return of(Services::Current()); }
    // The value of a given engine, for a component registering itself with its own engine.
    T& of(Services& services) const { return services.Slot<T>(this, initial_); }
    // The same for an engine (or anything else offering its services).
    template <typename Owner>
    T& of(Owner& owner) const {
        return of(owner.services());
    }
    T value() const { return Services::Exists() ? get() : initial_; }
    operator T() const { return value(); }

    // Without an engine there is no run to change, and the next engine starts from `initial`.
    PerEngine& operator=(T value) {
        if (Services::Exists()) {
            get() = std::move(value);
        }
        return *this;
    }

private:
    T initial_{};
};

// An Event that each engine keeps for itself, for the game's static events. Without an engine
// there is nobody to tell: raising and removing do nothing, and adding throws std::logic_error.
template <typename... Args>
class PerEngineEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    PerEngineEvent() = default;
    PerEngineEvent(const PerEngineEvent&) = delete;
    PerEngineEvent& operator=(const PerEngineEvent&) = delete;

    Event<Args...>& get() const { return of(Services::Current()); }
    Event<Args...>& of(Services& services) const { return services.Slot<Event<Args...>>(this); }
    template <typename Owner>
    Event<Args...>& of(Owner& owner) const {
        return of(owner.services());
    }

    EventToken Add(Handler handler) { return get().Add(std::move(handler)); }
    void Remove(EventToken token) {
        if (Services::Exists()) {
            get().Remove(token);
        }
    }
    void RemoveAll() {
        if (Services::Exists()) {
            get().RemoveAll();
        }
    }
    bool HasSubscribers() const { return Services::Exists() && get().HasSubscribers(); }
    void Raise(Args... args) {
        if (Services::Exists()) {
            get().Raise(args...);
        }
    }
};

}  // namespace engine
