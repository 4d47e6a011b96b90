/*
 * Holds typed settings in a map in memory, fills that map from a JSON file during construction and
 * writes it back whole on Flush. Load sorts what it finds into a missing file, an unreadable one
 * and a damaged one. Unreadable files set readProblem_, while damaged ones go through
 * SalvageEntries or KeepEntries to SetAsideDamaged. These outcomes decide later whether Flush may
 * call the writer at all. Log lines from loading wait in loadReport_ until a later call on the
 * store sends them through ReportLoad. Setters and deletions change the map first, mark it dirty
 * and then raise keyChanged.
 */
#include "engine/store/SettingsStore.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// FloatToJson writes these three texts and FloatFromJson compares against them exactly, case
// included. Changing one would make entries already on disk read as damaged.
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
            // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms,
            // which is why the overlong test below covers just lengths 3 and 4.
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
        // The loop condition keeps i below the size, so the subtraction cannot wrap. A text that
        // ends in the two bytes E2 82 stops here, since 2 is less than 3.
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // The lead byte alone does not settle these cases: E0 80 AF decodes to 0x2F, which is
        // overlong, ED A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000, which is above
        // the last code point.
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

// JSON has no number for NaN or the infinities, and the library would dump them as null, which
// FloatFromJson rejects. Writing them as texts lets them survive a save and a load.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return kNaN;
    }
    if (std::isinf(value)) {
        return value > 0 ? kInfinity : kNegativeInfinity;
    }
    // Widening to double is exact, so narrowing it again on load gives back the same float, even
    // though 0.1f shows more digits in the file.
    return static_cast<double>(value);
}

// A JSON number as a float. Numbers beyond the float range become infinities, as the value of a
// float that overflowed would be; the game decides what a value it cannot use means.
float ToFloat(double number) {
    // The comparison is done in double because casting a value outside the float range is
    // undefined behaviour. For example, 1e39 is returned as infinity and never reaches the cast.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (number > kLargest) {
        return std::numeric_limits<float>::infinity();
    }
    if (number < -kLargest) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(number);
}

// Whole numbers are accepted too, so a float entry holding 2 loads as 2.0. Null, booleans and
// other texts give nullopt, which marks the entry as damaged.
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

// The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so both
// branches are needed. Unsigned must come first because is_number_integer is true for it as well,
// and 18446744073709551615 read as signed would turn into -1. A value such as 3.0 is a real number
// and gives nullopt.
std::optional<int> IntFromJson(const Json& value) {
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
    // Starting from an explicit object makes an empty store save as {}. A default Json would save
    // as null, which Load sets aside as not being an object.
    Json root = Json::object();
    for (const auto& [key, value] : values) {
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
    // The object test and both contains tests come before the at calls, which throw on a missing
    // member. Members other than these two are ignored.
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
        why = "not a typed value";
        return std::nullopt;
    }
    const Json& type = entry.at("type");
    const Json& value = entry.at("value");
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

std::string TooLarge() {
    return "it is larger than " + std::to_string(SettingsStore::kMaxFileBytes) + " bytes";
}

// --- Telling the entries of a top-level object apart when it does not parse whole ----------

constexpr std::size_t kNowhere = std::string_view::npos;

// Skips only the four characters JSON counts as white space. The result can equal text.size(), so
// callers check it before indexing.
std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
        ++at;
    }
    return at;
}

// One past the closing quote of the string that opens at `at`, or kNowhere.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    // A backslash skips the character after it, so an escaped quote does not close the string. For
    // the six characters "a\"b" opening at 0 the result is 6.
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return kNowhere;
}

// Where the value that starts at `at` ends: at the first ',' or '}' outside every string and
// bracket, or kNowhere when the text ends first.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    // Only the nesting depth is counted, not whether bracket kinds match; a mismatch is caught
    // when the piece is parsed on its own. In [1,2],"b" the first comma is at depth 1 and is
    // passed over, so the value ends at index 5.
    std::size_t depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = StringEnd(text, at);
            if (at == kNowhere) {
                return kNowhere;
            }
            // StringEnd already points past the closing quote, so the increment at the bottom of
            // the loop must be skipped.
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                return at;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            return at;
        }
        ++at;
    }
    return kNowhere;
}

// Both views point into the text given to SplitEntries, so that text must outlive the entries. The
// key still has its quotes and escapes.
struct RawEntry {
    std::string_view key;
    std::string_view value;
};

// The entries of a top-level object, as far as they can be told apart; `rest` is where the text
// stopped making sense (kNowhere when it was read to its closing brace).
std::vector<RawEntry> SplitEntries(std::string_view text, std::size_t& rest) {
    std::vector<RawEntry> entries;
    std::size_t at = SkipSpace(text, 0);
    // rest moves forward only when an entry has been read in full. For {"a":1,"b" the first entry
    // is kept, the second key has no colon, and rest stays at 7, the quote that opens "b".
    rest = at;
    if (at >= text.size() || text[at] != '{') {
        return entries;
    }
    at = SkipSpace(text, at + 1);
    while (at < text.size() && text[at] == '"') {
        const std::size_t keyEnd = StringEnd(text, at);
        if (keyEnd == kNowhere) {
            break;
        }
        const std::size_t colon = SkipSpace(text, keyEnd);
        if (colon >= text.size() || text[colon] != ':') {
            break;
        }
        const std::size_t valueStart = SkipSpace(text, colon + 1);
        const std::size_t valueEnd = ValueEnd(text, valueStart);
        if (valueEnd == kNowhere) {
            break;
        }
        entries.push_back(
            {text.substr(at, keyEnd - at), text.substr(valueStart, valueEnd - valueStart)});
        at = valueEnd;
        rest = at;
        // The split ends at the closing brace without looking at what follows it; SalvageEntries
        // handles that case when no entry is damaged.
        if (text[at] == '}') {
            rest = kNowhere;
            return entries;
        }
        // ValueEnd also stops at a ']' that nothing opened. The entry before it is kept, and rest
        // points at the bracket.
        if (text[at] != ',') {
            return entries;
        }
        at = SkipSpace(text, at + 1);
        rest = at;
    }
    return entries;
}

// The first few items, so that one log line stays readable however much is damaged.
std::string Listed(const std::vector<std::string>& items) {
    // Seven items give five names followed by "and 2 more".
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
    // The buffer keeps its initial text if the time cannot be converted. The stamp is only as fine
    // as a second, so two calls can give the same text; SetAsideDamaged numbers the names to cope
    // with that.
    std::tm parts{};
    char buffer[32] = "unknown-time";
    if (gmtime_r(&seconds, &parts) != nullptr) {
        std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    }
    return buffer;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log, FileWriter writer,
                             FileMover mover, FileReader reader)
    : file_(std::move(file)),
      log_(log),
      writer_(std::move(writer)),
      mover_(std::move(mover)),
      reader_(std::move(reader)) {
    // Load uses the path, the reader and the mover, so it runs only after all members are set.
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
    // The cast relies on Kind listing its values in the order of the variant's alternatives: index
    // 0 is Int, 1 is Float and 2 is String. Reordering either one alone would report wrong kinds.
    return static_cast<Kind>(it->second.index());
}

// Find returns null both for a missing key and for another kind, so nothing is converted: a key
// holding the float 2.0 gives the fallback here.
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

// A refused key leaves the map, the dirty flag and listeners untouched. The check matters because
// dumping invalid UTF-8 would throw later, during Flush.
void SettingsStore::SetInt(std::string_view key, int value) {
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
    // Deleting an absent key does not make the store dirty, yet keyChanged is still raised below.
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
    keyChanged.Raise(std::string(key));
}

void SettingsStore::DeleteAll() {
    ReportLoad();
    // The entries are swapped out before any event is raised. Listeners therefore see the keys
    // gone, and one that sets a key again changes values_ without disturbing the loop over
    // removed.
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
    // This check comes before the writer is called, because the unread file may hold good settings
    // that a write would replace with this run's values.
    if (!readProblem_.empty()) {
        return FailFlush("the settings file could not be read when the game started",
                         "The settings were not saved to " + file_.string() +
                             ": it could not be read when the game started, so it is left as "
                             "it is until the next start. Changes made in this run are not "
                             "saved.");
    }
    if (keepsDamagedFile_) {
        return FailFlush("the damaged settings file could not be moved aside",
                         "The settings were not saved to " + file_.string() +
                             ": that file is damaged and could not be moved aside, so it is "
                             "kept as it is. Changes made in this run are not saved.");
    }
    std::string error;
    // Texts in the map either passed IsStorable or came from the JSON parser, which rejects
    // invalid UTF-8, so dump does not throw over them.
    if (!writer_(file_, ToJson(values_).dump(2) + "\n", error)) {
        return FailFlush(error, "Could not save the settings to " + file_.string() + ": " + error +
                                    ". The previous file is kept; saving will be retried.");
    }
    // Forgetting the logged causes lets the same cause be logged again if saving breaks later. The
    // dirty flag is cleared only after this point, so failed flushes leave it set.
    if (!saveProblem_.empty()) {
        log_.Info("Settings saved to " + file_.string() + " after earlier failures.");
        saveProblem_.clear();
        loggedFlushErrors_.clear();
    }
    dirty_ = false;
    return true;
}

bool SettingsStore::FailFlush(const std::string& cause, const std::string& logLine) {
    // The frame loop retries every frame; one line per cause keeps the log readable.
    saveProblem_ = cause;
    // The insert reports true only for a cause not yet in the set, so a repeated cause still fails
    // the flush but adds no log line.
    if (loggedFlushErrors_.insert(cause).second) {
        log_.Error(logLine);
    }
    return false;
}

bool SettingsStore::ReadFileStart(const std::filesystem::path& file, std::uintmax_t limit,
                                  std::string& contents, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        error = "it cannot be opened (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    // Read in pieces, so that a file which grows while it is read still stops at the limit.
    contents.clear();
    char piece[16 * 1024];
    // The test is <= so that a file longer than the limit leaves more than limit bytes in
    // contents, which Load checks for. The gcount test keeps the last, shorter piece, for which
    // read itself reports failure.
    while (contents.size() <= limit && (in.read(piece, sizeof piece) || in.gcount() > 0)) {
        contents.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file also sets the fail bit, so only bad() tells a real read error
    // from a normal end.
    if (in.bad()) {
        error = "it cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    return true;
}

std::filesystem::path SettingsStore::DamagedName(const std::filesystem::path& file,
                                                 std::chrono::system_clock::time_point when) {
    std::filesystem::path aside = file;
    // Appending with += extends the file name itself, so the damaged file stays in the same folder
    // under a longer name.
    aside += ".damaged-" + UtcStamp(when);
    return aside;
}

void SettingsStore::Load() {
    RemoveStaleTemporaries(file_, std::chrono::minutes(10));
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    // The missing file is tested before the error code, because the library may set an error for
    // it too, and a first run must not count as a read problem.
    if (status.type() == std::filesystem::file_type::not_found) {
        return;  // first run: defaults
    }
    std::string why;
    std::string text;
    if (error) {
        why = "it cannot be looked at (" + error.message() + ")";
    } else if (!std::filesystem::is_regular_file(status)) {
        SetAsideDamaged("it is not a regular file", false);
        // When file_size fails it returns the largest possible value and sets error. The second
        // test keeps that from passing as an oversized file, and the reader then gets its try.
        return;
    } else if (std::filesystem::file_size(file_, error) > kMaxFileBytes && !error) {
        SetAsideDamaged(TooLarge(), false);
        return;
    } else if (reader_(file_, kMaxFileBytes, text, why)) {
        // From here on a non-empty why means the file could not be read, so a reader that
        // succeeded must not leave any text in it. The next branch does the reverse for a reader
        // that fails without a cause.
        why.clear();
    } else if (why.empty()) {
        why = "it cannot be read";
    }
    if (!why.empty()) {
        // Nothing says the content is bad: it stays where it is, for the next start to try.
        readProblem_ = why;
        loadReport_.emplace_back(
            LogKind::Error, "The settings file " + file_.string() + " could not be read: " + why +
                                ". It is left as it is and tried again at the next "
                                "start; this run starts with default settings and "
                                "saves nothing over it.");
        return;
    }
    // The size is checked again on the text itself, since the file may have grown after file_size
    // or its size may have been unavailable.
    if (text.size() > kMaxFileBytes) {
        SetAsideDamaged(TooLarge(), false);
        return;
    }

    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& jsonError) {
        // Not only syntax: a number beyond the range of a double is an error of its own kind.
        if (!SalvageEntries(text, jsonError.what())) {
            SetAsideDamaged(std::string("it is not valid JSON (") + jsonError.what() + ")", false);
        }
        return;
    }
    // Texts such as null or [1] parse without an error but have no entries to keep.
    if (!root.is_object()) {
        SetAsideDamaged("it does not hold a JSON object", false);
        return;
    }

    std::vector<std::pair<std::string, std::string>> damaged;
    // ValueFromJson writes a new reason on each failure, so a reason left from an earlier entry is
    // never recorded for a later one.
    for (const auto& [key, entry] : root.items()) {
        if (auto value = ValueFromJson(entry, why)) {
            values_.emplace(key, std::move(*value));
        } else {
            damaged.emplace_back(key, why);
        }
    }
    KeepEntries(damaged);
}

bool SettingsStore::SalvageEntries(std::string_view text, const std::string& parseError) {
    std::size_t rest = kNowhere;
    const std::vector<RawEntry> entries = SplitEntries(text, rest);
    // Returning before anything is changed lets Load set the whole file aside with the parse error
    // as the reason.
    if (entries.empty()) {
        return false;
    }
    std::vector<std::pair<std::string, std::string>> damaged;
    for (const RawEntry& raw : entries) {
        // The raw key, quotes included, stands in as the name if parsing it fails. Parsing
        // resolves the escapes, so the key matches what Load would have stored.
        std::string key(raw.key);
        try {
            key = Json::parse(raw.key).get<std::string>();
        } catch (const Json::exception&) {
            damaged.emplace_back(key, "the key is not a valid JSON text");
            continue;
        }
        std::string why;
        // Parsing each value alone limits the loss: if "b" holds 1e999, which is beyond a double
        // and fails the whole parse, "a" is still loaded and only "b" is listed as damaged.
        try {
            const Json entry = Json::parse(raw.value);
            if (auto value = ValueFromJson(entry, why)) {
                // When a key occurs twice, the later whole entry wins.
                values_.insert_or_assign(key, std::move(*value));
                continue;
            }
        } catch (const Json::exception& jsonError) {
            why = std::string("not valid JSON: ") + jsonError.what();
        }
        damaged.emplace_back(key, why);
    }
    if (rest != kNowhere) {
        damaged.emplace_back(
            "(the text from byte " + std::to_string(rest) + " on)",
            "it cannot be split into entries; the file as a whole fails with " + parseError);
    }
    // Whole entries with extra text after the closing brace lead here. With an empty list
    // KeepEntries would return at once, and the file would not be moved aside before a later flush
    // replaced it.
    if (damaged.empty()) {
        // Each entry parses on its own but the whole does not (a stray byte between them).
        damaged.emplace_back("(the file as a whole)", parseError);
    }
    KeepEntries(damaged);
    return true;
}

void SettingsStore::KeepEntries(const std::vector<std::pair<std::string, std::string>>& damaged) {
    // No damage means the file stays in place and the store stays clean.
    if (damaged.empty()) {
        return;
    }
    std::vector<std::string> named;
    for (const auto& [key, why] : damaged) {
        // A key that failed to parse may contain invalid UTF-8, on which a plain dump would throw;
        // the replace handler substitutes those bytes. Dumping also escapes line breaks, so the
        // key cannot split the log line.
        named.push_back(Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + " (" +
                        why + ")");
    }
    SetAsideDamaged(std::string(named.size() == 1 ? "the entry " : "the entries ") + Listed(named) +
                        " cannot be used",
                    true);
}

void SettingsStore::SetAsideDamaged(const std::string& reason, bool partly) {
    if (!partly) {
        values_.clear();
    }
    // The flag now says whether anything was really kept. If all entries were damaged the map is
    // empty, so the report speaks of default settings and the store is not marked dirty.
    partly = !values_.empty();
    const std::filesystem::path base = DamagedName(file_, std::chrono::system_clock::now());
    std::filesystem::path aside = base;
    std::error_code ignored;
    // The mover needs a name that does not exist yet, so a taken name gets "-2", then "-3" and so
    // on. Using symlink_status counts a link with a missing target as taken as well.
    for (int attempt = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored));
         ++attempt) {
        aside = base;
        aside += "-" + std::to_string(attempt);
    }
    std::string error;
    if (!mover_(file_, aside, error)) {
        // Flush checks this flag and refuses to write, so the damaged file keeps its contents for
        // this run.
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
    loadReport_.emplace_back(LogKind::Error, "The settings file " + file_.string() +
                                                 " is damaged: " + reason + ". It was kept as " +
                                                 aside.string() +
                                                 "; starting with default settings.");
}

void SettingsStore::ReportLoad() const {
    if (loadReport_.empty()) {
        return;
    }
    // The lines are taken out and the member is cleared before anything is written, so a log
    // listener that calls back into the store finds an empty report and does not repeat it. The
    // member is mutable because const getters come through here.
    const auto report = std::move(loadReport_);
    loadReport_.clear();
    for (const auto& [kind, line] : report) {
        log_.Write(kind, line);
    }
}

bool SettingsStore::IsStorable(std::string_view key, std::string_view text) const {
    // Reporting first puts the load problems in the log ahead of any refusal, and covers the
    // setters, which do not call ReportLoad themselves.
    ReportLoad();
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
    // Storing an equal value still marks the store dirty and raises the event. The map is updated
    // first, so a listener that reads the key gets the new value.
    dirty_ = true;
    keyChanged.Raise(it->first);
}

}  // namespace engine
