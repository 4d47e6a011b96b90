#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/AnalyticsSdk.h"

namespace Trickfield {

// Keeps every call in memory, in order, for tests to read.
class AnalyticsRecorder : public AnalyticsSdk {
public:
    enum class Kind { Context, LifecycleStart, LifecyclePause, State, Action };

    struct Call {
        Kind kind;
        std::string name;  // the state or action; empty for the other kinds
        ContextData contextData;

        bool operator==(const Call&) const = default;
    };

    void SetContext() override { calls.push_back({Kind::Context, {}, {}}); }
    void CollectLifecycleData() override { calls.push_back({Kind::LifecycleStart, {}, {}}); }
    void PauseCollectingLifecycleData() override {
        calls.push_back({Kind::LifecyclePause, {}, {}});
    }
    void TrackState(std::string_view state, const ContextData& contextData) override {
        calls.push_back({Kind::State, std::string(state), contextData});
    }
    void TrackAction(std::string_view action, const ContextData& contextData) override {
        calls.push_back({Kind::Action, std::string(action), contextData});
    }

    std::vector<Call> calls;
};

}  // namespace Trickfield
