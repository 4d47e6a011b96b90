#include "engine/audio/AudioClipLoader.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/WaveDecoder.h"

namespace engine {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<float> ReadDeclaredLength(const std::string& bytes, std::string& problem) {
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    const auto length = json.find("length");
    if (length == json.end() || !length->is_number()) {
        problem = "has no numeric \"length\"";
        return std::nullopt;
    }
    const double seconds = length->get<double>();
    if (!std::isfinite(seconds) || seconds < 0.0) {
        problem = "declares a length that is not a number of seconds >= 0";
        return std::nullopt;
    }
    return static_cast<float>(seconds);
}

}  // namespace

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Read(const ResourceFile& file, Log& log) {
    const std::string where = "Audio clip \"" + file.path + "\" (" + file.file.string() + ")";
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.name;
    if (EndsWith(file.file.string(), ".wav")) {
        std::string problem;
        if (!DecodeWave(file.bytes, *clip, problem)) {
            log.Warning(where + ": " + problem + ".");
            return nullptr;
        }
        if (!problem.empty()) {
            log.Warning(where + ": " + problem + "; it plays up to where it stops.");
        }
        return clip;
    }
    std::string problem;
    const auto length = ReadDeclaredLength(file.bytes, problem);
    if (!length) {
        log.Warning(where + " " + problem + ".");
        return nullptr;
    }
    clip->length = *length;
    return clip;
}

}  // namespace engine
