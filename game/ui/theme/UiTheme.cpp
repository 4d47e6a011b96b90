/*
 * Turns the UI/Theme JSON text into lookup tables for colours, text styles and box styles. The
 * constructor loads the asset and hands its text to Load, which fills the palette first and then
 * resolves the styles' colour names against it, so a style holds a finished colour rather than a
 * name. Color, Text and Box only read the tables and answer an unknown name through Missing. When
 * the asset is absent or unusable the object can still be queried, with fallbacks for whatever was
 * not loaded.
 */
#include "game/ui/theme/UiTheme.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/services/Services.h"

namespace Trickfield {

namespace {

constexpr engine::Color kMissing{1.0f, 0.0f, 1.0f, 1.0f};

// The value of one hex digit, such as 11 for 'b' or 'B'; -1 marks any other character, and
// ParseHex tests for it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A size in reference pixels: a number from 0 to kLargestSize, or the fallback with a warning.
constexpr double kLargestSize = 4096.0;

float SizeOf(const nlohmann::json& style, const char* key, float fallback, const std::string& where,
             engine::Log& log) {
    // An absent key gives the fallback without a warning. The test must come before the lookup,
    // since `[]` on a const json needs the key to exist.
    if (!style.is_object() || !style.contains(key)) {
        return fallback;
    }
    const nlohmann::json& value = style[key];
    // Both limits are included: 0 and 4096 pass, -1 gets the warning. Checking the type first
    // keeps `get` from throwing, which would end the whole Load.
    if (value.is_number() && value.get<double>() >= 0.0 && value.get<double>() <= kLargestSize) {
        return value.get<float>();
    }
    log.Warning("UI/Theme: " + where + " \"" + key + "\" is not a size from 0 to 4096 (" +
                value.dump() + ")");
    return fallback;
}

}  // namespace

UiTheme::UiTheme(engine::Services& services) : services_(services) {
    auto asset = services.resources().Load<engine::TextAsset>("UI/Theme",
                                                              engine::Resources::IfMissing::Warn);
    if (asset != nullptr) {
        Load(asset->text);
    }
}

bool UiTheme::ParseHex(std::string_view text, engine::Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Each round reads the two digits after `i`: seven characters give i = 0, 2, 4 and leave alpha
    // at 1, nine add i = 6. "#FF8000" becomes 1, 128/255 (about 0.5), 0 and 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        parts[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only once the whole text has parsed, so a failed call leaves the caller's colour as
    // it was; Load relies on this to keep the default tints.
    color = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

void UiTheme::Load(const std::string& text) {
    try {
        const nlohmann::json theme = nlohmann::json::parse(text);
        // Each section is copied out first: iterating over a temporary would dangle.
        const nlohmann::json colors = theme.value("colors", nlohmann::json::object());
        const nlohmann::json texts = theme.value("text", nlohmann::json::object());
        const nlohmann::json boxes = theme.value("boxes", nlohmann::json::object());
        for (const auto& [name, value] : colors.items()) {
            engine::Color color;
            if (value.is_string() && ParseHex(value.get<std::string>(), color)) {
                colors_[name] = color;
            } else {
                services_.log().Warning("UI/Theme: colour '" + name + "' is not #RRGGBB[AA]");
            }
        }
        for (const auto& [role, value] : texts.items()) {
            text_[role] = {SizeOf(value, "size", 46.0f, "text '" + role + "'", services_.log()),
                           Color(value.value("color", ""))};
        }
        for (const auto& [role, value] : boxes.items()) {
            boxes_[role] = {Color(value.value("fill", "")),
                            SizeOf(value, "radius", 0.0f, "box '" + role + "'", services_.log())};
        }
        const nlohmann::json button = theme.value("button", nlohmann::json::object());
        ParseHex(button.value("pressedTint", ""), pressedTint_);
        ParseHex(button.value("disabledTint", ""), disabledTint_);
    } catch (const std::exception& error) {
        // Malformed JSON or a value of the wrong type, such as a text style that is not an object,
        // ends up here. Entries stored before it stay; the rest is not read.
        services_.log().Error(std::string("UI/Theme is unusable: ") + error.what());
    }
}

engine::Color UiTheme::Missing(std::string_view kind, std::string_view name) const {
    services_.log().Warning("UI/Theme has no " + std::string(kind) + " '" + std::string(name) +
                            "'");
    return kMissing;
}

engine::Color UiTheme::Color(std::string_view name) const {
    const auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Missing("colour", name);
}

UiTheme::TextStyle UiTheme::Text(std::string_view role) const {
    const auto it = text_.find(role);
    if (it != text_.end()) {
        return it->second;
    }
    return {46.0f, Missing("text style", role)};
}

UiTheme::BoxStyle UiTheme::Box(std::string_view role) const {
    const auto it = boxes_.find(role);
    if (it != boxes_.end()) {
        return it->second;
    }
    return {Missing("box style", role), 0.0f};
}

}  // namespace Trickfield
