#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "game/analytics/AnalyticsSdk.h"

namespace engine {
class Services;
}  // namespace engine

namespace Trickfield {

// The analytics back end of one engine, reached as services().Service<AnalyticsService>(). Unless
// another is put in place first, it is the queue file in the app's data folder, or in the folder
// given to KeepQueueIn.
class AnalyticsService {
public:
    explicit AnalyticsService(engine::Services& services);

    AnalyticsSdk& sdk();
    // Replaces the back end (tests put a recorder here before the first event).
    void Use(std::unique_ptr<AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }
    // Keeps the queue file in `folder` instead of the data folder (before the first event), for a
    // platform that stores the queue apart from the player's progress. A queue left in the data
    // folder by an earlier version moves there at once, its events first; returns whether one
    // did.
    bool KeepQueueIn(std::filesystem::path folder);

private:
    // Where no other back end is in place: the queue file, with what an earlier version queued.
    std::unique_ptr<AnalyticsSdk> MakeQueue(bool& tookOver) const;

    engine::Services& services_;
    std::unique_ptr<AnalyticsSdk> sdk_;
    std::filesystem::path queueFolder_;  // empty: the data folder
};

}  // namespace Trickfield
