#pragma once

#include <utility>

#include "engine/core/Event.h"
#include "engine/runtime/Engine.h"

namespace engine {

// A value each engine keeps for itself, declared where a static member would be so that the code
// reads as if it were one (`SwipeController::expectedInput = ...`). Every access goes to the
// current engine (Engine::Current), so a new engine starts from `initial` and nothing one run
// changed is seen by the next. With no engine at all, reads give `initial` and writes do nothing.
template <typename T>
class PerEngine {
public:
    PerEngine() = default;
    explicit PerEngine(T initial) : initial_(std::move(initial)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& get() const { return of(Engine::Current()); }
    // The value of a given engine, for a component registering itself with its own engine.
    T& of(Engine& engine) const { return engine.Slot<T>(this, initial_); }
    T value() const { return Engine::Exists() ? get() : initial_; }
    operator T() const { return value(); }

    // Without an engine there is no run to change, and the next engine starts from `initial`.
    PerEngine& operator=(T value) {
        if (Engine::Exists()) {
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

    Event<Args...>& get() const { return of(Engine::Current()); }
    Event<Args...>& of(Engine& engine) const { return engine.Slot<Event<Args...>>(this); }

    EventToken Add(Handler handler) { return get().Add(std::move(handler)); }
    void Remove(EventToken token) {
        if (Engine::Exists()) {
            get().Remove(token);
        }
    }
    void RemoveAll() {
        if (Engine::Exists()) {
            get().RemoveAll();
        }
    }
    bool HasSubscribers() const { return Engine::Exists() && get().HasSubscribers(); }
    void Raise(Args... args) {
        if (Engine::Exists()) {
            get().Raise(args...);
        }
    }
};

}  // namespace engine
