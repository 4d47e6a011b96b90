#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "game/analytics/AnalyticsSdk.h"

namespace engine {
class Log;
}  // namespace engine

namespace Trickfield {

// The game's own analytics back end: every call becomes one JSON line appended to a queue file,
//   {"time": "<ISO local time>", "kind": "state", "name": "page_viewed", "context": {...}}
// for an uploader to send on later. Kinds: "context", "lifecycleStart", "lifecyclePause",
// "state", "action". Only what the game passes is written: nothing about the player or device,
// and no account keys (those belong to the uploader's configuration).
class AnalyticsQueueFile : public AnalyticsSdk {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // The file name inside the app's data folder.
    static constexpr std::string_view fileName = "analytics_queue.jsonl";

    AnalyticsQueueFile(std::filesystem::path file, Now now, engine::Log& log);

    void SetContext() override;
    void CollectLifecycleData() override;
    void PauseCollectingLifecycleData() override;
    void TrackState(std::string_view state, const ContextData& contextData) override;
    void TrackAction(std::string_view action, const ContextData& contextData) override;

    const std::filesystem::path& file() const { return file_; }

private:
    void Append(std::string_view kind, std::string_view name, const ContextData& contextData);

    std::filesystem::path file_;
    Now now_;
    engine::Log& log_;
};

}  // namespace Trickfield
