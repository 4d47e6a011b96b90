#include "engine/routine/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/routine/RoutineScheduler.h"

namespace engine {

void Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    if (!promise.continuation) {
        if (promise.state != nullptr) {
            promise.state->finished = true;
        }
        return;
    }
    if (promise.state != nullptr && !promise.state->stopped) {
        // A nested routine ended: whoever resumed it goes on with its caller. A stopped one
        // leaves the caller suspended, and the scheduler destroys the whole nesting once control
        // is back with it.
        promise.state->leaf = promise.continuation;
        promise.state->handOff = true;
    }
}

void Routine::promise_type::unhandled_exception() const noexcept {
    std::fputs("A timed routine let an exception escape\n", stderr);
    std::terminate();
}

bool Routine::NestedAwaiter::await_suspend(Handle caller) noexcept {
    RoutineState* state = caller.promise().state;
    if (state != nullptr && state->stopped) {
        return true;  // a stopped routine starts nothing new
    }
    child.promise().state = state;
    child.promise().continuation = caller;
    if (state != nullptr) {
        state->leaf = child;
    }
    child.resume();
    if ((state != nullptr && state->stopped) || !child.done()) {
        return true;  // the child waits, or the routine was stopped while it ran
    }
    if (state != nullptr) {
        state->handOff = false;  // taken here: the caller goes on at once
    }
    return false;
}

Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) {
        std::exchange(child, {}).destroy();
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    RoutineState* state = handle.promise().state;
    state->leaf = handle;
    state->wait = RoutineState::Wait::NextFrame;
    state->waitingSince = state->scheduler->Frame();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    RoutineState* state = handle.promise().state;
    state->leaf = handle;
    state->wait = RoutineState::Wait::GameTime;
    state->waitingSince = state->scheduler->Frame();
    state->until = state->scheduler->GameTime() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const noexcept {
    RoutineState* state = handle.promise().state;
    state->leaf = handle;
    state->wait = RoutineState::Wait::RealTime;
    state->waitingSince = state->scheduler->Frame();
    state->until = state->scheduler->RealTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle handle) noexcept {
    RoutineState* state = handle.promise().state;
    state->leaf = handle;
    state->wait = RoutineState::Wait::Predicate;
    state->waitingSince = state->scheduler->Frame();
    state->predicate = std::move(predicate);
}

}  // namespace engine
