/*
 * Owns started coroutines and drives each from one wait to the next. Start runs a routine up to
 * its first suspension; ResumeDue, called once per frame, then tests the recorded wait and resumes
 * `leaf` when it is due. Stopping and finishing meet in Destroy, which frees the coroutine frame
 * but leaves the entry in states_ until RemoveDead can erase it without upsetting a pass or code
 * still running.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states_) {
        if (!state->dead) {
            Destroy(*state);
        }
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine, std::string_view name) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->owner = owner;
    state->name = std::string(name);
    state->id = ++lastId_;
    state->top = handle;
    state->leaf = handle;
    // The entry lives on the heap, so the promise's pointer to it stays valid when states_ grows.
    handle.promise().state = state.get();
    RoutineState& started = *state;
    states_.push_back(std::move(state));
    Resume(started);
    // The routine may have ended inside Resume already, and then the returned handle names one
    // that IsRunning reports as false.
    return RoutineHandle{started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : states_) {
        if (state->id == handle.id) {
            StopState(*state);
            break;
        }
    }
    RemoveDead();
}

void RoutineScheduler::Stop(const void* owner, std::string_view name) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& state = *states_[i];
        if (state.owner == owner && state.name == name) {
            StopState(state);
        }
    }
    RemoveDead();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& state = *states_[i];
        if (state.owner == owner) {
            StopState(state);
        }
    }
    RemoveDead();
}

// A routine that stops itself counts as not running at once, though its code goes on to its next
// suspension.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& state) {
        return state->id == handle.id && !state->dead && !state->stopped && !state->finished;
    });
}

bool RoutineScheduler::IsRunning(const void* owner, std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& state) {
        return state->owner == owner && state->name == name && !state->dead && !state->stopped &&
               !state->finished;
    });
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(),
                      [](const auto& s) { return !s->dead && !s->stopped && !s->finished; }));
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass wait for the next one.
    const std::size_t count = states_.size();
    // While the depth is above zero RemoveDead does nothing, so a Stop from inside a routine can't
    // shift the entries this loop indexes.
    ++passDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (!state.dead && !state.running && IsDue(state)) {
            Resume(state);
        }
    }
    --passDepth_;
    RemoveDead();
}

double RoutineScheduler::GameTime() const {
    return time_.time();
}

double RoutineScheduler::RealTime() const {
    return time_.unscaledTime();
}

std::int64_t RoutineScheduler::Frame() const {
    return time_.frameCount();
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    // Every wait lasts into a later frame, even when it began during this frame's updates.
    if (time_.frameCount() <= state.waitingSince) {
        return false;
    }
    switch (state.wait) {
        case RoutineState::Wait::None:
            return false;
        case RoutineState::Wait::NextFrame:
            return true;
        case RoutineState::Wait::GameTime:
            // The tolerance ends a wait in the frame whose clock reads just under `until`, rather
            // than one frame later.
            return time_.time() + kFrameTimeTolerance >= state.until;
        case RoutineState::Wait::RealTime:
            return time_.unscaledTime() + kFrameTimeTolerance >= state.until;
        case RoutineState::Wait::Predicate:
            return state.predicate && state.predicate();
    }
    return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
    // Cleared before resuming, because the routine records its next wait while it runs; clearing
    // afterwards would erase that wait and it would never be due.
    state.wait = RoutineState::Wait::None;
    state.predicate = nullptr;
    state.running = true;
    state.leaf.resume();
    while (state.handOff) {
        // The nested routine that was resumed has ended: its caller goes on where it waited.
        state.handOff = false;
        state.leaf.resume();
    }
    state.running = false;
    if (state.finished || state.stopped) {
        Destroy(state);
    }
}

void RoutineScheduler::StopState(RoutineState& state) {
    if (state.dead) {
        return;
    }
    // Code that is still executing can't have its frame destroyed, so the flag is left for Resume
    // to act on once control returns.
    state.stopped = true;
    if (!state.running) {
        Destroy(state);
    }
}

void RoutineScheduler::Destroy(RoutineState& state) {
    // Set before the frame goes: a local's destructor that calls Stop then finds the entry dead
    // and leaves it alone.
    state.dead = true;
    state.predicate = nullptr;
    if (state.top) {
        std::exchange(state.top, {}).destroy();
    }
}

void RoutineScheduler::RemoveDead() {
    if (passDepth_ > 0) {
        return;
    }
    // A running routine's entry stays even when dead: its code still refers to it.
    std::erase_if(states_, [](const auto& s) { return s->dead && !s->running; });
}

}  // namespace engine
