/*
 * Keeps typed settings in a sorted map and mirrors them to one JSON file. Construction reads the
 * file into the map; when something in it is unusable, the file is moved aside and a line waits in
 * loadReport_ until a later query, write or flush sends it to the log. A write changes the map,
 * sets dirty_ and then raises keyChanged, without touching the disk. Flush turns the whole map
 * into JSON for the writer and clears dirty_ on success, but refuses when keepsDamagedFile_ says a
 * damaged file is still in place.
 */
#include "engine/store/SettingsStore.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// JSON has no number for these, and the library would write them as null, which FloatFromJson
// rejects. Changing a text makes floats saved with it unreadable.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // 0xC0 and 0xC1 could only start overlong forms of values below 0x80, so two-byte
            // leads begin at 0xC2 and need no overlong test later.
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // The lead byte alone does not settle these. E0 80 AF decodes to 0x2F, which fits in one
        // byte, and F4 90 80 80 decodes to 0x110000, just past the last code point.
        const bool overlong =
            (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return kNaN;
    }
    if (std::isinf(value)) {
        return value > 0 ? kInfinity : kNegativeInfinity;
    }
    // Widening a float to a double is exact, so the saved digits narrow back to the same float on
    // load: 0.1f is written as 0.10000000149011612.
    return static_cast<double>(value);
}

// A JSON number as a float. Numbers beyond the float range become infinities, as the value of a
// float that overflowed would be; the game decides what a value it cannot use means.
float ToFloat(double number) {
    // The range is tested before the cast because converting a double outside the float range is
    // undefined behaviour. A stored 1e39 becomes infinity here.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (number > kLargest) {
        return std::numeric_limits<float>::infinity();
    }
    if (number < -kLargest) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(number);
}

std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        return ToFloat(value.get<double>());
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == kNaN) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == kInfinity) {
            return std::numeric_limits<float>::infinity();
        }
        if (text == kNegativeInfinity) {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

std::optional<int> IntFromJson(const Json& value) {
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed. The
    // unsigned form has to be tested first: 18446744073709551615 read as a signed 64-bit number
    // would become -1 and pass. A number written as 5.0 fits neither branch and is refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

Json ToJson(const SettingsStore::Values& values) {
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        // The type is written beside the value because the text "NaN" and a float that is not a
        // number would otherwise look the same. A new kind of Value needs its own branch here and
        // in ValueFromJson, as the last branch assumes a string.
        if (const int* number = std::get_if<int>(&value)) {
            root[key] = {{"type", "int"}, {"value", *number}};
        } else if (const float* real = std::get_if<float>(&value)) {
            root[key] = {{"type", "float"}, {"value", FloatToJson(*real)}};
        } else {
            root[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    return root;
}

// One entry of the file, or nullopt with the reason in `why` when it is not a well-formed typed
// value.
std::optional<SettingsStore::Value> ValueFromJson(const Json& entry, std::string& why) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
        why = "not a typed value";
        return std::nullopt;
    }
    const Json& type = entry.at("type");
    const Json& value = entry.at("value");
    // A type that is not a text equals none of the three names and ends in the unknown branch.
    if (type == "int") {
        if (auto number = IntFromJson(value)) {
            return *number;
        }
        why = "the int " + value.dump() + " is not a 32-bit whole number";
    } else if (type == "float") {
        if (auto real = FloatFromJson(value)) {
            return *real;
        }
        why = "the float " + value.dump() + " is not a number";
    } else if (type == "string") {
        if (value.is_string()) {
            return value.get<std::string>();
        }
        why = "the string " + value.dump() + " is not a text";
    } else {
        why = "the type " + type.dump() + " is unknown";
    }
    return std::nullopt;
}

// The whole file when it exists and is small enough; otherwise says why not.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::string& why) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > SettingsStore::kMaxFileBytes) {
        why = "it is larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes (" +
              std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        why = "it cannot be read";
        return std::nullopt;
    }
    // Read in pieces, so that a file which grows while it is read still stops at the limit.
    std::string text;
    char piece[16 * 1024];
    // The last read is usually short and sets the fail bit, so gcount decides whether its bytes
    // are taken. A file of 20000 bytes gives 16384, then 3616, then 0, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > SettingsStore::kMaxFileBytes) {
            why = "it is larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes";
            return std::nullopt;
        }
    }
    // Reaching the end also sets the fail bit, so only the bad bit tells a real read error from a
    // complete file.
    if (in.bad()) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return text;
}

// The first few items, so that one log line stays readable however much is damaged.
std::string Listed(const std::vector<std::string>& items) {
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kNamed; ++i) {
        text += (text.empty() ? "" : ", ") + items[i];
    }
    if (items.size() > kNamed) {
        text += " and " + std::to_string(items.size() - kNamed) + " more";
    }
    return text;
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    // This text stays when the conversion to calendar parts fails. The stamp resolves only to
    // seconds, so two calls can give the same one; SetAsideDamaged allows for that.
    char buffer[32] = "unknown-time";
    if (gmtime_r(&seconds, &parts) != nullptr) {
        std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    }
    return buffer;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log, FileWriter writer,
                             FileMover mover)
    : file_(std::move(file)), log_(log), writer_(std::move(writer)), mover_(std::move(mover)) {
    // Load uses mover_, values_ and loadReport_, so it runs in the body, when all members are
    // ready. The log is held by reference and must outlive the store.
    Load();
}

bool SettingsStore::HasKey(std::string_view key) const {
    ReportLoad();
    return values_.contains(key);
}

std::optional<SettingsStore::Kind> SettingsStore::KindOf(std::string_view key) const {
    ReportLoad();
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return static_cast<Kind>(it->second.index());
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    ReportLoad();
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    ReportLoad();
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    ReportLoad();
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    // A number has no text to check, so an empty one is passed. IsStorable also sends the load
    // report, which is why the setters do not call ReportLoad themselves.
    if (IsStorable(key, {})) {
        Store(key, value);
    }
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (IsStorable(key, {})) {
        Store(key, value);
    }
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (IsStorable(key, value)) {
        Store(key, std::string(value));
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    ReportLoad();
    const auto it = values_.find(key);
    // Deleting an absent key leaves dirty_ alone but still raises the event; DeleteAll on an empty
    // store raises none.
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
    keyChanged.Raise(std::string(key));
}

void SettingsStore::DeleteAll() {
    ReportLoad();
    // The map is emptied before any event goes out, so the first handler already sees an empty
    // store. Handlers may also set keys again, because the loop walks removed and not values_.
    Values removed;
    removed.swap(values_);
    if (removed.empty()) {
        return;
    }
    dirty_ = true;
    for (const auto& entry : removed) {
        keyChanged.Raise(entry.first);
    }
}

bool SettingsStore::Flush() {
    ReportLoad();
    if (!dirty_) {
        return true;
    }
    std::string error;
    if (keepsDamagedFile_) {
        constexpr std::string_view kKept = "the damaged file is kept";
        if (lastFlushError_ != kKept) {
            log_.Error("The settings were not saved to " + file_.string() +
                       ": that file is damaged and could not be moved aside, so it is kept as it "
                       "is. Changes made in this run are not saved.");
            lastFlushError_ = kKept;
        }
        return false;
    }
    if (!writer_(file_, ToJson(values_).dump(2) + "\n", error)) {
        // The frame loop retries every frame; one line per distinct cause keeps the log readable.
        if (error != lastFlushError_) {
            log_.Error("Could not save the settings to " + file_.string() + ": " + error +
                       ". The previous file is kept; saving will be retried.");
            lastFlushError_ = error;
        }
        return false;
    }
    if (!lastFlushError_.empty()) {
        log_.Info("Settings saved to " + file_.string() + " after earlier failures.");
        lastFlushError_.clear();
    }
    dirty_ = false;
    return true;
}

std::filesystem::path SettingsStore::DamagedName(const std::filesystem::path& file,
                                                 std::chrono::system_clock::time_point when) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + UtcStamp(when);
    return aside;
}

void SettingsStore::Load() {
    RemoveStaleTemporaries(file_, std::chrono::minutes(10));
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (!std::filesystem::exists(status)) {
        return;  // first run: defaults
    }
    // A directory cannot be read as text, and opening a named pipe could block until something
    // writes to it.
    if (!std::filesystem::is_regular_file(status)) {
        SetAsideDamaged("it is not a regular file", false);
        return;
    }
    std::string why;
    const std::optional<std::string> text = ReadSmallFile(file_, why);
    if (!text) {
        SetAsideDamaged(why, false);
        return;
    }

    Json root;
    try {
        root = Json::parse(*text);
    } catch (const Json::exception& jsonError) {
        // Not only syntax: a number beyond the range of a double is an error of its own kind.
        SetAsideDamaged(std::string("it is not valid JSON (") + jsonError.what() + ")", false);
        return;
    }
    if (!root.is_object()) {
        SetAsideDamaged("it does not hold a JSON object", false);
        return;
    }

    std::vector<std::string> damaged;
    for (const auto& [key, entry] : root.items()) {
        if (auto value = ValueFromJson(entry, why)) {
            values_.emplace(key, std::move(*value));
        } else {
            damaged.push_back(Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) +
                              " (" + why + ")");
        }
    }
    if (!damaged.empty()) {
        SetAsideDamaged(std::string(damaged.size() == 1 ? "the entry " : "the entries ") +
                            Listed(damaged) + " cannot be used",
                        true);
    }
}

void SettingsStore::SetAsideDamaged(const std::string& reason, bool partly) {
    if (!partly) {
        values_.clear();
    }
    // With every entry bad there is nothing to keep, so the case is reported as a full loss even
    // though Load passed true.
    partly = !values_.empty();
    const std::filesystem::path base = DamagedName(file_, std::chrono::system_clock::now());
    std::filesystem::path aside = base;
    std::error_code ignored;
    // The name gets -2, -3 and so on until it is free, as the mover requires. Each suffix is added
    // to base so that they do not pile up, and symlink_status makes a dangling link count as
    // taken.
    for (int attempt = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored));
         ++attempt) {
        aside = base;
        aside += "-" + std::to_string(attempt);
    }
    std::string error;
    if (!mover_(file_, aside, error)) {
        // dirty_ stays false here even if entries were loaded, so Flush returns true until
        // something changes and refuses after that.
        keepsDamagedFile_ = true;
        loadReport_.emplace_back(
            LogKind::Error,
            "The settings file " + file_.string() + " is damaged: " + reason +
                ". It could not be moved aside (" + error + "). " +
                (partly ? "Its whole entries were loaded" : "Starting with default settings") +
                "; the file is left as it is, and settings changed in this run will not be "
                "saved over it.");
        return;
    }
    if (partly) {
        // The whole entries live on only in memory now: the next flush writes them back.
        dirty_ = true;
        const std::size_t kept = values_.size();
        loadReport_.emplace_back(
            LogKind::Error,
            "The settings file " + file_.string() + " is partly damaged: " + reason +
                ". It was kept as " + aside.string() + "; " + std::to_string(kept) +
                (kept == 1 ? " other entry was loaded." : " other entries were loaded."));
        return;
    }
    // dirty_ stays false, as there is nothing to write back. If nothing is changed in this run, no
    // new file is written.
    loadReport_.emplace_back(LogKind::Error, "The settings file " + file_.string() +
                                                 " is damaged: " + reason + ". It was kept as " +
                                                 aside.string() +
                                                 "; starting with default settings.");
}

void SettingsStore::ReportLoad() const {
    if (loadReport_.empty()) {
        return;
    }
    // The report is taken out before anything is logged, so a log listener that calls back into
    // the store does not get the lines repeated. The explicit clear is needed because a moved-from
    // vector has no guaranteed contents.
    const auto report = std::move(loadReport_);
    loadReport_.clear();
    for (const auto& [kind, line] : report) {
        log_.Write(kind, line);
    }
}

bool SettingsStore::IsStorable(std::string_view key, std::string_view text) const {
    ReportLoad();
    // dump() in Flush throws on text that is not valid UTF-8, so a bad string let in here would
    // make saving throw for as long as it is held.
    if (IsValidUtf8(key) && IsValidUtf8(text)) {
        return true;
    }
    log_.Error(
        "The settings store refused a write to a key: the key or its text is not valid "
        "UTF-8.");
    return false;
}

void SettingsStore::Store(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    // Set before the event, so a handler that calls Flush saves this change. Writing a value equal
    // to the old one also marks the store dirty and raises the event.
    dirty_ = true;
    keyChanged.Raise(it->first);
}

}  // namespace engine
