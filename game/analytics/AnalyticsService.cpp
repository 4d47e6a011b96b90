/*
 * Creates the queue-file back end on the first sdk() call, then returns that same object until Use
 * replaces it.
 */
#include "game/analytics/AnalyticsService.h"

#include "engine/runtime/Engine.h"
#include "game/analytics/AnalyticsQueueFile.h"

namespace Trickfield {

AnalyticsService::AnalyticsService(engine::Engine& engine) : engine_(engine) {}

AnalyticsSdk& AnalyticsService::sdk() {
    if (!sdk_) {
        // The clock lambda captures this reference, so it depends on the engine, not on this
        // service.
        engine::Engine& engine = engine_;
        sdk_ = std::make_unique<AnalyticsQueueFile>(
            engine.application().persistentDataPath() / AnalyticsQueueFile::fileName,
            [&engine] { return engine.clock().Now(); }, engine.log());
    }
    return *sdk_;
}

}  // namespace Trickfield
