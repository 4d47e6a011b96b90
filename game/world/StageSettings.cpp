/*
 * Reads the stage's settings from two JSON texts, one for the ring and one for the hoop, by laying
 * the authored values over the built-in ones. Number and Colour write to their target only when
 * the key is there and its value is good, so a fault costs one setting and adds a problem. The
 * caller gets settings back either way and learns of faults from `problems` alone.
 */
#include "game/world/StageSettings.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace Trickfield {

namespace {

using StageJson = nlohmann::json;

// Held as a double so that a number can be compared before it is narrowed to float.
constexpr double kLargestFloat = std::numeric_limits<float>::max();

// A missing key is no fault: the default stays and nothing is reported. A bad value also leaves
// the default but adds a problem.
void Number(const StageJson& spec, const char* key, float& into, const std::string& where,
            std::vector<std::string>& problems) {
    if (!spec.contains(key)) {
        return;
    }
    // The range is tested before the conversion, since 1e39 fits a double but not a float. It is
    // reported as out of range, while a string such as "12" is reported as not a number.
    if (spec[key].is_number() && std::abs(spec[key].get<double>()) <= kLargestFloat) {
        into = spec[key].get<float>();
    } else if (spec[key].is_number()) {
        problems.push_back(where + ": \"" + key + "\" is out of range (" + spec[key].dump() + ")");
    } else {
        problems.push_back(where + ": \"" + key + "\" is a number");
    }
}

// Takes only the seven-character form and sets alpha to 1. "#ff8000" gives 255 / 255 = 1, 128 /
// 255, about 0.5, and 0.
void Colour(const StageJson& spec, const char* key, engine::Color& into, const std::string& where,
            std::vector<std::string>& problems) {
    if (!spec.contains(key)) {
        return;
    }
    const StageJson& value = spec[key];
    if (value.is_string() && value.get<std::string>().size() == 7 &&
        value.get<std::string>().front() == '#') {
        const std::string text = value.get<std::string>();
        char* end = nullptr;
        const unsigned long bits = std::strtoul(text.c_str() + 1, &end, 16);
        // A character that is not a hex digit stops the parsing early, as in "#12zz56", and the
        // colour is then reported below.
        if (end != nullptr && *end == '\0') {
            into = {static_cast<float>((bits >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((bits >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(bits & 0xFF) / 255.0f, 1.0f};
            return;
        }
    }
    problems.push_back(where + ": \"" + key + "\" is a colour \"#rrggbb\"");
}

// On failure returns an empty object, not nothing, so the caller can look keys up as usual; each
// is then missing and keeps its default.
StageJson Parse(std::string_view text, const char* what, std::vector<std::string>& problems) {
    try {
        StageJson root = StageJson::parse(text);
        if (root.is_object()) {
            return root;
        }
    } catch (const StageJson::exception& error) {
        problems.push_back(std::string(what) + ": not valid JSON: " + error.what());
        return StageJson::object();
    }
    problems.push_back(std::string(what) + ": not a JSON object");
    return StageJson::object();
}

}  // namespace

// A value of a kind no check foresaw ends the reading with a problem and the built-in settings.
StageSettings ReadStageSettings(std::string_view ringText, std::string_view hoopText,
                                std::vector<std::string>& problems) try {
    StageSettings settings;
    const StageJson ring = Parse(ringText, "ring", problems);
    // A missing section becomes an empty object in the same way, so all its settings keep their
    // defaults without a problem.
    const StageJson camera = ring.value("camera", StageJson::object());
    // A reference into `settings`, so what is read lands in the object returned.
    RingCameraSettings& c = settings.camera;
    Number(camera, "fieldOfView", c.fieldOfView, "ring camera", problems);
    Colour(camera, "clearColor", c.clearColor, "ring camera", problems);
    Number(camera, "distance", c.distance, "ring camera", problems);
    Number(camera, "ahead", c.ahead, "ring camera", problems);
    Number(camera, "height", c.height, "ring camera", problems);
    Number(camera, "lookHeight", c.lookHeight, "ring camera", problems);
    Number(camera, "lead", c.lead, "ring camera", problems);
    Number(camera, "smoothing", c.smoothing, "ring camera", problems);
    Number(camera, "hoopMargin", c.hoopMargin, "ring camera", problems);

    const StageJson lighting = ring.value("lighting", StageJson::object());
    engine::DrawLighting& l = settings.lighting;
    if (lighting.contains("direction")) {
        const StageJson& d = lighting["direction"];
        // All three numbers are checked before any is stored, so the direction is replaced whole
        // or not at all. It is not normalised here.
        if (d.is_array() && d.size() == 3 && d[0].is_number() && d[1].is_number() &&
            d[2].is_number()) {
            l.direction = {d[0].get<float>(), d[1].get<float>(), d[2].get<float>()};
        } else {
            problems.push_back("ring lighting: \"direction\" is three numbers");
        }
    }
    Colour(lighting, "lightColor", l.lightColor, "ring lighting", problems);
    Colour(lighting, "skyColor", l.skyColor, "ring lighting", problems);
    Colour(lighting, "groundColor", l.groundColor, "ring lighting", problems);
    Number(lighting, "rimStrength", l.rimStrength, "ring lighting", problems);

    const StageJson fence = ring.value("fence", StageJson::object());
    Number(fence, "radius", settings.fenceRadius, "ring fence", problems);
    Number(fence, "height", settings.fenceHeight, "ring fence", problems);

    // Read even when the ring's text was bad, so faults in both texts are reported together.
    const StageJson hoop = Parse(hoopText, "hoop", problems);
    const StageJson track = hoop.value("track", StageJson::object());
    Number(track, "behindDegrees", settings.hoopBehindDegrees, "hoop track", problems);
    return settings;
} catch (const std::exception& error) {
    problems.push_back(std::string("stage settings: ") + error.what());
    // The settings read so far belong to the try block and are gone here, so good values are
    // dropped along with the one that threw.
    return StageSettings();
}

}  // namespace Trickfield
