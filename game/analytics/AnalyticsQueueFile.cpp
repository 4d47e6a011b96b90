/*
 * Keeps analytics events in a local file, one JSON object per line. Each tracking call becomes a
 * line through Append; when the file then exceeds its byte limit, DropOldest rewrites it with the
 * newest lines behind a first line that counts the events lost. TakeOver merges an earlier queue
 * file into this one, and Read parses a queue back into events. Single events are appended in
 * place, while the two rewrites replace the file atomically. The count line is told from an event
 * by its kind and by its place at the top.
 */
#include "game/analytics/AnalyticsQueueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/IsoTime.h"
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace Trickfield {

namespace {

// Whether the file's last byte is something other than a line end: a line torn while it was
// being written.
bool EndsInATornLine(int fd) {
    struct stat status {};
    // An empty file has no last byte to look at, so it counts as not torn, as does one whose size
    // cannot be read.
    if (::fstat(fd, &status) != 0 || status.st_size == 0) {
        return false;
    }
    char last = '\n';
    return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

constexpr std::string_view kDroppedKind = "dropped";

// How many events a queue's first line says were dropped; 0 when it is an event.
std::uint64_t DroppedCount(const nlohmann::ordered_json& line) {
    // Only a whole number that is not negative is taken: a count of 12 gives 12, while -3 or 2.5
    // gives 0.
    if (line.is_object() && line.value("kind", "") == kDroppedKind && line.contains("count") &&
        line["count"].is_number_unsigned()) {
        return line["count"].get<std::uint64_t>();
    }
    return 0;
}

bool IsDroppedLine(const nlohmann::ordered_json& line) {
    return line.is_object() && line.value("kind", "") == kDroppedKind;
}

// Appends the whole line with one write, so that the line is either whole or torn at its end.
// `size` is the file's size afterwards.
bool AppendLine(const std::filesystem::path& file, std::string line, std::uintmax_t& size,
                std::string& error) {
    // Read as well as append: the last byte tells whether the line before was torn.
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Ending the torn line first limits the damage to that line. Otherwise the new event would be
    // joined to the fragment and could not be parsed either.
    if (EndsInATornLine(fd)) {
        line.insert(line.begin(), '\n');
    }
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        // A signal that interrupts the call before any byte is written is no failure; the same
        // bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        // A write may take fewer bytes than it was given, so the loop goes on with what is left.
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    struct stat status {};
    // The event is already written here, so an unreadable size is no error. It is reported as 0,
    // which Append takes as within the limit.
    size = ::fstat(fd, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// A queue file's lines, without its first line's count of dropped events.
struct QueueLines {
    std::vector<std::string> lines;
    std::uint64_t dropped = 0;
};

QueueLines ReadQueueLines(const std::filesystem::path& file) {
    QueueLines queue;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        // The count can only stand before the first kept line. Parsing without exceptions turns
        // unreadable text into a discarded value, which is not an object, so a damaged first line
        // is kept like any other.
        if (queue.lines.empty() && queue.dropped == 0) {
            const auto first = nlohmann::ordered_json::parse(line, nullptr, false);
            if (IsDroppedLine(first)) {
                queue.dropped = DroppedCount(first);
                continue;
            }
        }
        queue.lines.push_back(std::move(line));
    }
    return queue;
}

// A queue file's text: the count of dropped events first, where there are any.
std::string QueueText(std::uint64_t dropped, const std::vector<std::string>& lines) {
    std::string text;
    // With 4 events dropped the text starts with {"kind":"dropped","count":4}; with none it starts
    // directly with the first event.
    if (dropped > 0) {
        nlohmann::ordered_json header;
        header["kind"] = kDroppedKind;
        header["count"] = dropped;
        text = header.dump() + '\n';
    }
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

}  // namespace

AnalyticsQueueFile::AnalyticsQueueFile(std::filesystem::path file, Now now, engine::Log& log,
                                       std::uintmax_t maxBytes)
    : file_(std::move(file)), now_(std::move(now)), log_(log), maxBytes_(maxBytes) {}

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
    // Set before the loop so that an event without context data still carries an empty object
    // under this key.
    line["context"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : contextData) {
        line["context"][key] = value;
    }
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    // A failure here shows up in AppendLine, which cannot open a file in a missing folder; the
    // event's text then goes to the log.
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::string error;
    std::uintmax_t size = 0;
    if (!AppendLine(file_, text + '\n', size, error)) {
        log_.Error("Analytics: could not add an event to " + file_.string() + " (" + error +
                   "): " + text);
    } else if (size > maxBytes_) {
        DropOldest();
    }
}

void AnalyticsQueueFile::DropOldest() {
    QueueLines queue = ReadQueueLines(file_);
    std::vector<std::string>& lines = queue.lines;
    // The newest lines that fit in half the limit stay.
    std::size_t keptFrom = lines.size();
    std::uintmax_t kept = 0;
    // The 1 is each line's end. With a limit of 100 and six lines of 19 characters, two stay (40
    // bytes), since a third would make 60 against the half of 50; keptFrom ends at 4. Stopping at
    // half leaves room for further events before the next rewrite. If even the newest line is
    // larger than half the limit, no line stays.
    while (keptFrom > 0 && kept + lines[keptFrom - 1].size() + 1 <= maxBytes_ / 2) {
        --keptFrom;
        kept += lines[keptFrom].size() + 1;
    }
    // Carries the earlier count forward, as the rewrite replaces the old first line: 3 dropped
    // before and 4 now are written as 7.
    const std::uint64_t dropped = queue.dropped + keptFrom;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(keptFrom));
    std::string error;
    if (!engine::WriteFileAtomically(file_, QueueText(dropped, lines), error)) {
        log_.Error("Analytics: the queue " + file_.string() + " is over its limit and could not " +
                   "be shortened (" + error + ")");
        return;
    }
    log_.Warning("Analytics: the queue reached its limit of " + std::to_string(maxBytes_) +
                 " bytes; the oldest " + std::to_string(keptFrom) + " events were dropped (" +
                 std::to_string(dropped) + " in all).");
}

// The merged file is written before the earlier one is removed, so a failure in between leaves
// events in both files rather than in neither. The result is true once the merged queue is in
// place, even if the earlier file could not be removed.
bool AnalyticsQueueFile::TakeOver(const std::filesystem::path& earlier) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(earlier, error)) {
        return false;
    }
    QueueLines older = ReadQueueLines(earlier);
    QueueLines own = ReadQueueLines(file_);
    // Taken before this queue's own lines are added, so that the log counts only the moved ones.
    // The earlier queue goes in front because DropOldest treats the first lines as the oldest.
    const std::size_t moved = older.lines.size();
    older.lines.insert(older.lines.end(), std::make_move_iterator(own.lines.begin()),
                       std::make_move_iterator(own.lines.end()));
    std::filesystem::create_directories(file_.parent_path(), error);
    std::string writeError;
    if (!engine::WriteFileAtomically(file_, QueueText(older.dropped + own.dropped, older.lines),
                                     writeError)) {
        // Left where it is: the next start tries again.
        log_.Error("Analytics: the queue " + earlier.string() + " could not be moved to " +
                   file_.string() + " (" + writeError + ")");
        return false;
    }
    // A false result without an error means the file was already gone, which needs no warning.
    if (!std::filesystem::remove(earlier, error) && error) {
        log_.Warning("Analytics: " + earlier.string() + " was moved to " + file_.string() +
                     " but could not be removed (" + error.message() +
                     "); its events may be sent twice");
    }
    log_.Info("Analytics: " + std::to_string(moved) + " queued events moved from " +
              earlier.string() + " to " + file_.string());
    // On failure file_size returns the largest possible value, which would pass the comparison;
    // the error check after it keeps that from shortening the queue.
    if (std::filesystem::file_size(file_, error) > maxBytes_ && !error) {
        DropOldest();
    }
    return true;
}

AnalyticsQueueFile::Contents AnalyticsQueueFile::Read(const std::filesystem::path& file) {
    Contents contents;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        // Text that cannot be parsed comes back as a discarded value instead of an exception, and
        // ends up among the skipped lines below.
        auto event = nlohmann::ordered_json::parse(line, nullptr, false);
        // A count line is accepted only ahead of all events and skipped lines; an object of the
        // same kind further down is returned as an event.
        if (contents.events.empty() && contents.skippedLines == 0 && contents.dropped == 0 &&
            IsDroppedLine(event)) {
            contents.dropped = DroppedCount(event);
        } else if (event.is_object()) {
            contents.events.push_back(std::move(event));
        } else {
            ++contents.skippedLines;
        }
    }
    return contents;
}

}  // namespace Trickfield
