#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

// Calls scheduled by name to run after a number of seconds of game time. Due calls run once per
// frame, in the order they were scheduled.
class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    void Schedule(const void* owner, std::string_view name, double seconds,
                  std::function<void()> fn);
    // Cancels every pending call of that name made by the owner.
    void Cancel(const void* owner, std::string_view name);
    void CancelAll(const void* owner);
    bool IsScheduled(const void* owner, std::string_view name) const;

    void RunDue();

private:
    struct Call {
        const void* owner = nullptr;
        std::string name;
        double due = 0.0;
        std::function<void()> fn;
        bool cancelled = false;
    };

    const Time& time_;
    std::vector<Call> calls_;
    int running_ = 0;
};

}  // namespace engine
