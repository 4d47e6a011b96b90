/*
 * Builds the analytics back end on demand: nothing is created until the first sdk() call, unless
 * Use or KeepQueueIn has put one in place by then.
 */
#include "game/analytics/AnalyticsService.h"

#include <filesystem>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/services/Services.h"
#include "game/analytics/AnalyticsQueueFile.h"

namespace Trickfield {

AnalyticsService::AnalyticsService(engine::Services& services) : services_(services) {}

AnalyticsSdk& AnalyticsService::sdk() {
    if (!sdk_) {
        bool tookOver = false;
        sdk_ = MakeQueue(tookOver);
    }
    return *sdk_;
}

bool AnalyticsService::KeepQueueIn(std::filesystem::path folder) {
    queueFolder_ = std::move(folder);
    bool tookOver = false;
    sdk_ = MakeQueue(tookOver);
    return tookOver;
}

std::unique_ptr<AnalyticsSdk> AnalyticsService::MakeQueue(bool& tookOver) const {
    // The clock lambda outlives this call inside the queue, so it captures the engine's services
    // rather than this object.
    engine::Services& services = services_;
    const std::filesystem::path inDataFolder =
        services.application().persistentDataPath() / AnalyticsQueueFile::fileName;
    auto queue = std::make_unique<AnalyticsQueueFile>(
        queueFolder_.empty() ? inDataFolder : queueFolder_ / AnalyticsQueueFile::fileName,
        [&services] { return services.clock().Now(); }, services.log());
    // The path comparison comes first so that a queue in the data folder never takes over its own
    // file, which TakeOver would remove.
    tookOver = queue->file() != inDataFolder && queue->TakeOver(inDataFolder);
    return queue;
}

}  // namespace Trickfield
