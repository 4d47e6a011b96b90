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

namespace engine {

namespace {

using Json = nlohmann::json;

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
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        return static_cast<float>(value.get<double>());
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

// One entry of the file, or nullopt when it is not a well-formed typed value.
std::optional<SettingsStore::Value> ValueFromJson(const Json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
        return std::nullopt;
    }
    const Json& type = entry.at("type");
    const Json& value = entry.at("value");
    if (type == "int") {
        if (auto number = IntFromJson(value)) {
            return *number;
        }
    } else if (type == "float") {
        if (auto real = FloatFromJson(value)) {
            return *real;
        }
    } else if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    char buffer[32] = "unknown-time";
    if (gmtime_r(&seconds, &parts) != nullptr) {
        std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    }
    return buffer;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log, FileWriter writer)
    : file_(std::move(file)), log_(log), writer_(std::move(writer)) {
    Load();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

std::optional<SettingsStore::Kind> SettingsStore::KindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return static_cast<Kind>(it->second.index());
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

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
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
    keyChanged.Raise(std::string(key));
}

void SettingsStore::DeleteAll() {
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
    if (!dirty_) {
        return true;
    }
    std::string error;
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
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (!std::filesystem::exists(status)) {
        return;  // first run: defaults
    }
    if (!std::filesystem::is_regular_file(status)) {
        SetAsideDamaged("it is not a regular file");
        return;
    }

    std::ifstream in(file_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        SetAsideDamaged("it cannot be read");
        return;
    }

    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& parseError) {
        SetAsideDamaged(std::string("it is not valid JSON (") + parseError.what() + ")");
        return;
    }
    if (!root.is_object()) {
        SetAsideDamaged("it does not hold a JSON object");
        return;
    }

    Values loaded;
    for (const auto& [key, entry] : root.items()) {
        auto value = ValueFromJson(entry);
        if (!value) {
            SetAsideDamaged("the entry \"" + key + "\" is not a typed value");
            return;
        }
        loaded.emplace(key, std::move(*value));
    }
    values_ = std::move(loaded);
}

void SettingsStore::SetAsideDamaged(const std::string& reason) {
    values_.clear();
    std::filesystem::path aside = DamagedName(file_, std::chrono::system_clock::now());
    const std::filesystem::path base = aside;
    for (int attempt = 2; std::filesystem::exists(aside); ++attempt) {
        aside = base;
        aside += "-";
        aside += std::to_string(attempt);
    }
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        log_.Error("The settings file " + file_.string() + " is damaged (" + reason +
                   ") and could not be moved aside to " + aside.string() + " (" + error.message() +
                   "). Starting with default settings; the next save will replace it.");
        return;
    }
    log_.Error("The settings file " + file_.string() + " is damaged (" + reason +
               "). It was kept as " + aside.string() + "; starting with default settings.");
}

bool SettingsStore::IsStorable(std::string_view key, std::string_view text) const {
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
    dirty_ = true;
    keyChanged.Raise(it->first);
}

}  // namespace engine
