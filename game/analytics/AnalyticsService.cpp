#include "game/analytics/AnalyticsService.h"

#include <filesystem>
#include <utility>

#include "engine/runtime/Engine.h"
#include "game/analytics/AnalyticsQueueFile.h"

namespace Trickfield {

AnalyticsService::AnalyticsService(engine::Engine& engine) : engine_(engine) {}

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
    engine::Engine& engine = engine_;
    const std::filesystem::path inDataFolder =
        engine.application().persistentDataPath() / AnalyticsQueueFile::fileName;
    auto queue = std::make_unique<AnalyticsQueueFile>(
        queueFolder_.empty() ? inDataFolder : queueFolder_ / AnalyticsQueueFile::fileName,
        [&engine] { return engine.clock().Now(); }, engine.log());
    tookOver = queue->file() != inDataFolder && queue->TakeOver(inDataFolder);
    return queue;
}

}  // namespace Trickfield
