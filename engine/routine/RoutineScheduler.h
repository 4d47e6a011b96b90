#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Time;
class RoutineScheduler;

// One started routine together with the routines nested inside it.
struct RoutineState {
    enum class Wait { None, NextFrame, GameTime, RealTime, Predicate };

    RoutineScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    std::string name;
    std::uint64_t id = 0;
    coro::coroutine_handle<> top;   // the started coroutine; destroying it destroys the nesting
    coro::coroutine_handle<> leaf;  // the innermost coroutine, the one to resume
    Wait wait = Wait::None;
    std::int64_t waitingSince = 0;  // the frame in which the current wait began
    double until = 0.0;
    std::function<bool()> predicate;
    bool running = false;   // its code is executing right now, somewhere up the call stack
    bool stopped = false;   // asked to stop; it never resumes
    bool finished = false;  // ran to its end
    bool handOff = false;   // a nested routine ended while resumed from here: resume `leaf` next
    bool dead = false;      // frame destroyed; the entry is removed after the pass
};

// Runs the timed routines of every component. Routines start synchronously up to their first
// wait and are resumed once per frame, after the components' updates. Stopping is safe from
// anywhere, even from inside the routine being stopped: its frame is destroyed only once control
// is back here.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(const void* owner, Routine routine, std::string_view name);
    void Stop(RoutineHandle handle);
    void Stop(const void* owner, std::string_view name);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    bool IsRunning(const void* owner, std::string_view name) const;
    std::size_t ActiveCount() const;

    // The once-per-frame pass.
    void ResumeDue();

    // Called by the awaitables.
    double GameTime() const;
    double RealTime() const;
    std::int64_t Frame() const;

private:
    bool IsDue(const RoutineState& state) const;
    void Resume(RoutineState& state);
    void StopState(RoutineState& state);
    void Destroy(RoutineState& state);
    void RemoveDead();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t lastId_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
