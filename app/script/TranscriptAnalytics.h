#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/analytics/AnalyticsSdk.h"

namespace sim {

// The analytics back end of a simulated run: every event the game sends is written to the
// transcript and then handed on to the real back end (the queue in the data folder), so a run
// leaves the same files a device would.
class TranscriptAnalytics : public Trickfield::AnalyticsSdk {
public:
    using Say = std::function<void(const std::string&)>;

    TranscriptAnalytics(Say say, std::unique_ptr<Trickfield::AnalyticsSdk> next);

    void SetContext() override;
    void CollectLifecycleData() override;
    void PauseCollectingLifecycleData() override;
    void TrackState(std::string_view state, const Trickfield::ContextData& contextData) override;
    void TrackAction(std::string_view action, const Trickfield::ContextData& contextData) override;

    // " {key: "value", ...}", or nothing for an empty map.
    static std::string Describe(const Trickfield::ContextData& contextData);

private:
    Say say_;
    std::unique_ptr<Trickfield::AnalyticsSdk> next_;
};

}  // namespace sim
