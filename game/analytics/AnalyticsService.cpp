#include "game/analytics/AnalyticsService.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/services/Services.h"
#include "game/analytics/AnalyticsQueueFile.h"

namespace Trickfield {

AnalyticsService::AnalyticsService(engine::Services& services) : services_(services) {}

AnalyticsSdk& AnalyticsService::sdk() {
    if (!sdk_) {
        engine::Services& services = services_;
        sdk_ = std::make_unique<AnalyticsQueueFile>(
            services.application().persistentDataPath() / AnalyticsQueueFile::fileName,
            [&services] { return services.clock().Now(); }, services.log());
    }
    return *sdk_;
}

}  // namespace Trickfield
