#pragma once

#include <memory>

#include "game/analytics/AnalyticsSdk.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Trickfield {

// The analytics back end of one engine, reached as engine.Service<AnalyticsService>(). Unless
// another is put in place first, it is the queue file in the app's data folder.
class AnalyticsService {
public:
    explicit AnalyticsService(engine::Engine& engine);

    AnalyticsSdk& sdk();
    // Replaces the back end (tests put a recorder here before the first event).
    void Use(std::unique_ptr<AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }

private:
    engine::Engine& engine_;
    std::unique_ptr<AnalyticsSdk> sdk_;
};

}  // namespace Trickfield
