#include "game/analytics/AnalyticsQueueFile.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/IsoTime.h"
#include "engine/core/Log.h"

namespace Trickfield {

AnalyticsQueueFile::AnalyticsQueueFile(std::filesystem::path file, Now now, engine::Log& log)
    : file_(std::move(file)), now_(std::move(now)), log_(log) {}

void AnalyticsQueueFile::SetContext() {
    Append("context", "", {});
}

void AnalyticsQueueFile::CollectLifecycleData() {
    Append("lifecycleStart", "", {});
}

void AnalyticsQueueFile::PauseCollectingLifecycleData() {
    Append("lifecyclePause", "", {});
}

void AnalyticsQueueFile::TrackState(std::string_view state, const ContextData& contextData) {
    Append("state", state, contextData);
}

void AnalyticsQueueFile::TrackAction(std::string_view action, const ContextData& contextData) {
    Append("action", action, contextData);
}

void AnalyticsQueueFile::Append(std::string_view kind, std::string_view name,
                                const ContextData& contextData) {
    nlohmann::ordered_json line;
    line["time"] = engine::FormatIsoLocalTime(now_());
    line["kind"] = kind;
    line["name"] = name;
    line["context"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : contextData) {
        line["context"][key] = value;
    }
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << text << '\n';
    out.flush();
    if (!out) {
        log_.Error("Analytics: could not add an event to " + file_.string() + ": " + text);
    }
}

}  // namespace Trickfield
