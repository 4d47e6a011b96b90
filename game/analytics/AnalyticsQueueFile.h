#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/analytics/AnalyticsSdk.h"

namespace engine {
class Log;
}  // namespace engine

namespace Trickfield {

// The game's own analytics back end: every call becomes one JSON line appended to a queue file,
//   {"time": "<ISO local time>", "kind": "state", "name": "page_viewed", "context": {...}}
// for an uploader to send on later. Kinds: "context", "lifecycleStart", "lifecyclePause",
// "state", "action". Only what the game passes is written: nothing about the player or device,
// and no account keys (those belong to the uploader's configuration). The file is opened for
// appending only, never through a symbolic link. A power cut can leave the last line torn; the
// next event then starts on a line of its own, and reading skips the torn line.
//
// The queue is bounded: once the file grows past its limit the oldest events are dropped, so
// that about half the limit is left, and a first line {"kind": "dropped", "count": N} counts
// every event dropped so far.
class AnalyticsQueueFile : public AnalyticsSdk {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // What a queue file holds: its complete events in order, and how many lines were not events
    // (torn by a power cut or otherwise unreadable) and were skipped.
    struct Contents {
        std::vector<nlohmann::ordered_json> events;
        std::size_t skippedLines = 0;
        // Events dropped, oldest first, to keep the queue within its limit.
        std::uint64_t dropped = 0;
    };

    // The file name inside the app's data folder.
    static constexpr std::string_view fileName = "analytics_queue.jsonl";

    // The largest queue file kept, in bytes.
    static constexpr std::uintmax_t kMaxBytes = 512 * 1024;

    AnalyticsQueueFile(std::filesystem::path file, Now now, engine::Log& log,
                       std::uintmax_t maxBytes = kMaxBytes);

    void SetContext() override;
    void CollectLifecycleData() override;
    void PauseCollectingLifecycleData() override;
    void TrackState(std::string_view state, const ContextData& contextData) override;
    void TrackAction(std::string_view action, const ContextData& contextData) override;

    const std::filesystem::path& file() const { return file_; }

    // Moves the events of a queue kept elsewhere (by an earlier version of the game) into this
    // one, before its own, and removes that file once they are written; where they cannot be
    // written the file stays for the next start. Nothing happens where there is no such file.
    // Returns whether events were moved.
    bool TakeOver(const std::filesystem::path& earlier);

    // Reads a queue file, for the uploader; a missing file is an empty queue.
    static Contents Read(const std::filesystem::path& file);

private:
    void Append(std::string_view kind, std::string_view name, const ContextData& contextData);
    // Drops the oldest events until about half the limit is left.
    void DropOldest();

    std::filesystem::path file_;
    Now now_;
    engine::Log& log_;
    std::uintmax_t maxBytes_;
};

}  // namespace Trickfield
