#include "game/analytics/AnalyticsQueueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/IsoTime.h"
#include "engine/core/Log.h"

namespace Trickfield {

namespace {

// Whether the file's last byte is something other than a line end: a line torn while it was
// being written.
bool EndsInATornLine(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size == 0) {
        return false;
    }
    char last = '\n';
    return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

// Appends the whole line with one write, so that the line is either whole or torn at its end.
bool AppendLine(const std::filesystem::path& file, std::string line, std::string& error) {
    // Read as well as append: the last byte tells whether the line before was torn.
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (EndsInATornLine(fd)) {
        line.insert(line.begin(), '\n');
    }
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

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
    std::string error;
    if (!AppendLine(file_, text + '\n', error)) {
        log_.Error("Analytics: could not add an event to " + file_.string() + " (" + error +
                   "): " + text);
    }
}

AnalyticsQueueFile::Contents AnalyticsQueueFile::Read(const std::filesystem::path& file) {
    Contents contents;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        auto event = nlohmann::ordered_json::parse(line, nullptr, false);
        if (event.is_object()) {
            contents.events.push_back(std::move(event));
        } else {
            ++contents.skippedLines;
        }
    }
    return contents;
}

}  // namespace Trickfield
