#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

struct RoutineState;

// The return type of a timed routine: a coroutine that waits with `co_await NextFrame()`,
// `WaitSeconds(s)`, `WaitRealSeconds(s)`, `WaitUntil(pred)` or another Routine (which then runs
// nested and resumes its caller when it is done). A Routine does nothing until it is started on a
// component; one that is never started is simply destroyed.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // Control passes between nested routines through plain returns to whoever resumed them,
    // never by one coroutine resuming another from its awaiter: that transfer needs WebAssembly
    // tail calls, which some phone browsers lack.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        coro::coroutine_handle<> continuation;  // the caller of a nested routine

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Game code handles no errors inside routines; an escaping exception is a bug.
        [[noreturn]] void unhandled_exception() const noexcept;
    };

    // Runs `child` nested inside the awaiting routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        // Runs the child up to its first wait; false (the caller goes straight on) when it ended.
        bool await_suspend(Handle caller) noexcept;
        void await_resume() const noexcept {}
        ~NestedAwaiter();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Hands the coroutine frame over to whoever runs it.
    Handle Release() { return std::exchange(handle_, {}); }

    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Awaitables. Each suspends at least until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits in game time, so the wait stretches with the time scale.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits in real (unscaled) time.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; it is checked once per frame from the next frame on.
//
// GCC 12 destroys a temporary twice when a coroutine is destroyed while suspended in the
// co_await expression that made it. The awaitable itself is safe, but nothing else in the
// expression may need destruction: pass a lambda that captures only pointers, references and
// plain values, or a named one. The assertion below refuses the unsafe form at compile time.
struct WaitUntil {
    std::function<bool()> predicate;
    template <typename Predicate>
    explicit WaitUntil(Predicate&& p) : predicate(std::forward<Predicate>(p)) {
        static_assert(std::is_lvalue_reference_v<Predicate> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>,
                      "a temporary predicate that needs destruction breaks under GCC 12's "
                      "coroutines: name it first, or capture only pointers and plain values");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine; an empty handle refers to none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
