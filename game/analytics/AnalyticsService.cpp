#include "game/analytics/AnalyticsService.h"

#include <filesystem>
#include <utility>

#include "engine/runtime/Engine.h"
#include "game/analytics/AnalyticsQueueFile.h"

namespace Trickfield {

AnalyticsService::AnalyticsService(engine::Engine& engine) : engine_(engine) {}

AnalyticsSdk& AnalyticsService::sdk() {
    if (!sdk_) {
        engine::Engine& engine = engine_;
        const std::filesystem::path inDataFolder =
            engine.application().persistentDataPath() / AnalyticsQueueFile::fileName;
        auto queue = std::make_unique<AnalyticsQueueFile>(
            queueFolder_.empty() ? inDataFolder : queueFolder_ / AnalyticsQueueFile::fileName,
            [&engine] { return engine.clock().Now(); }, engine.log());
        if (queue->file() != inDataFolder) {
            queue->TakeOver(inDataFolder);
        }
        sdk_ = std::move(queue);
    }
    return *sdk_;
}

}  // namespace Trickfield
