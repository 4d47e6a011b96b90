#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "game/analytics/AnalyticsSdk.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Trickfield {

// The analytics back end of one engine, reached as engine.Service<AnalyticsService>(). Unless
// another is put in place first, it is the queue file in the app's data folder, or in the folder
// given to KeepQueueIn.
class AnalyticsService {
public:
    explicit AnalyticsService(engine::Engine& engine);

    AnalyticsSdk& sdk();
    // Replaces the back end (tests put a recorder here before the first event).
    void Use(std::unique_ptr<AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }
    // Keeps the queue file in `folder` instead of the data folder (before the first event), for a
    // platform that stores the queue apart from the player's progress. A queue left in the data
    // folder by an earlier version moves there with its events.
    void KeepQueueIn(std::filesystem::path folder) { queueFolder_ = std::move(folder); }

private:
    engine::Engine& engine_;
    std::unique_ptr<AnalyticsSdk> sdk_;
    std::filesystem::path queueFolder_;  // empty: the data folder
};

}  // namespace Trickfield
