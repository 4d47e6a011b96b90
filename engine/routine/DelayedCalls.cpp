/*
 * Keeps a list of calls with their due times and runs the due ones in list order. Cancel and
 * CancelAll only mark entries, because they may be called from inside a running call, where
 * erasing would shift the indices RunDue is using. RunDue removes the marked entries at its end.
 */
#include "engine/routine/DelayedCalls.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

void DelayedCalls::Schedule(const void* owner, std::string_view name, double seconds,
                            std::function<void()> fn) {
    calls_.push_back(Call{owner, std::string(name), time_.time() + seconds, std::move(fn), false});
}

void DelayedCalls::Cancel(const void* owner, std::string_view name) {
    for (Call& call : calls_) {
        if (call.owner == owner && call.name == name) {
            call.cancelled = true;
        }
    }
}

void DelayedCalls::CancelAll(const void* owner) {
    for (Call& call : calls_) {
        if (call.owner == owner) {
            call.cancelled = true;
        }
    }
}

bool DelayedCalls::IsScheduled(const void* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner == owner && call.name == name;
    });
}

void DelayedCalls::RunDue() {
    // Calls added while this pass runs sit past count and are left to a later pass, even with a
    // delay of 0.
    const std::size_t count = calls_.size();
    ++running_;
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || time_.time() + kFrameTimeTolerance < calls_[i].due) {
            continue;
        }
        // The call may schedule more calls, which can move the list: take the function out first.
        calls_[i].cancelled = true;
        std::function<void()> fn = std::move(calls_[i].fn);
        fn();
    }
    --running_;
    // A call may itself call RunDue; only the outermost pass erases, so the outer loop's indices
    // stay valid.
    if (running_ == 0) {
        std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
    }
}

}  // namespace engine
