#pragma once

#include <algorithm>

namespace engine {

class Services;

// Assets that reach the game after it has started: the browser fetches the music, the tutorial
// pages and the thumbnails while the splash shows, so that the splash need not wait for them.
// Everywhere else they are on disk from the start and the delivery reads Arrived. A screen that
// shows such assets waits while they are Arriving; Failed means they will not come (the fetch
// was tried again and gave up), and the screen says so.
class AssetDelivery {
public:
    enum class State { Arrived, Arriving, Failed };

    explicit AssetDelivery(Services& /*services*/) {}

    State state() const { return state_; }
    // How much of them has arrived, 0..1 (1 once Arrived).
    float progress() const { return state_ == State::Arrived ? 1.0f : progress_; }

    // The platform's report of the delivery.
    void Report(State state, float progress) {
        state_ = state;
        progress_ = progress > 0.0f ? std::min(progress, 1.0f) : 0.0f;
    }

private:
    State state_ = State::Arrived;
    float progress_ = 1.0f;
};

}  // namespace engine
