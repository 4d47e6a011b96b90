#include "game/world/StageSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace Trickfield {

namespace {

using Json = nlohmann::json;

void Number(const Json& spec, const char* key, float& into, const std::string& where,
            std::vector<std::string>& problems) {
    if (!spec.contains(key)) {
        return;
    }
    if (spec[key].is_number()) {
        into = spec[key].get<float>();
    } else {
        problems.push_back(where + ": \"" + key + "\" is a number");
    }
}

void Colour(const Json& spec, const char* key, engine::Color& into, const std::string& where,
            std::vector<std::string>& problems) {
    if (!spec.contains(key)) {
        return;
    }
    const Json& value = spec[key];
    if (value.is_string() && value.get<std::string>().size() == 7 &&
        value.get<std::string>().front() == '#') {
        const std::string text = value.get<std::string>();
        char* end = nullptr;
        const unsigned long bits = std::strtoul(text.c_str() + 1, &end, 16);
        if (end != nullptr && *end == '\0') {
            into = {static_cast<float>((bits >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((bits >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(bits & 0xFF) / 255.0f, 1.0f};
            return;
        }
    }
    problems.push_back(where + ": \"" + key + "\" is a colour \"#rrggbb\"");
}

Json Parse(std::string_view text, const char* what, std::vector<std::string>& problems) {
    try {
        Json root = Json::parse(text);
        if (root.is_object()) {
            return root;
        }
    } catch (const Json::parse_error&) {
    }
    problems.push_back(std::string(what) + ": not a JSON object");
    return Json::object();
}

}  // namespace

StageSettings ReadStageSettings(std::string_view ringText, std::string_view hoopText,
                                std::vector<std::string>& problems) {
    StageSettings settings;
    const Json ring = Parse(ringText, "ring", problems);
    const Json camera = ring.value("camera", Json::object());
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

    const Json lighting = ring.value("lighting", Json::object());
    engine::DrawLighting& l = settings.lighting;
    if (lighting.contains("direction")) {
        const Json& d = lighting["direction"];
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

    const Json fence = ring.value("fence", Json::object());
    Number(fence, "radius", settings.fenceRadius, "ring fence", problems);
    Number(fence, "height", settings.fenceHeight, "ring fence", problems);

    const Json hoop = Parse(hoopText, "hoop", problems);
    const Json track = hoop.value("track", Json::object());
    Number(track, "behindDegrees", settings.hoopBehindDegrees, "hoop track", problems);
    return settings;
}

}  // namespace Trickfield
