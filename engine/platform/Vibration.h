#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// Short buzzes of the device, as an engine service. A platform whose device can buzz (the
// browser's vibration call on a phone) gives it a motor; without one (desktop, headless) a buzz
// is only remembered, so tests and the simulator can see it.
class Vibration {
public:
    explicit Vibration(Engine& /*engine*/) {}

    void SetMotor(std::function<void(int milliseconds)> motor) { motor_ = std::move(motor); }

    void Buzz(int milliseconds) {
        if (milliseconds <= 0) {
            return;
        }
        buzzes_.push_back(milliseconds);
        if (motor_) {
            motor_(milliseconds);
        }
    }

    // Every buzz asked for, in milliseconds, oldest first.
    const std::vector<int>& buzzes() const { return buzzes_; }

private:
    std::function<void(int)> motor_;
    std::vector<int> buzzes_;
};

}  // namespace engine
