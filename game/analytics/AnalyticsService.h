#pragma once

#include <memory>

#include "game/analytics/AnalyticsSdk.h"

namespace engine {
class Services;
}  // namespace engine

namespace Trickfield {

// The analytics back end of one engine, reached as services().Service<AnalyticsService>(). Unless
// another is put in place first, it is the queue file in the app's data folder.
class AnalyticsService {
public:
    explicit AnalyticsService(engine::Services& services);

    AnalyticsSdk& sdk();
    // Replaces the back end (tests put a recorder here before the first event).
    void Use(std::unique_ptr<AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }

private:
    engine::Services& services_;
    std::unique_ptr<AnalyticsSdk> sdk_;
};

}  // namespace Trickfield
