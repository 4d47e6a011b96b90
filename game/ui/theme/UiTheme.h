#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {
class Services;
}  // namespace engine

namespace Trickfield {

// The look of the interface, authored in UI/Theme.json: a palette of named colours, text styles
// (size and colour) and box styles (fill colour and corner radius) that the scene builders give
// their labels, buttons and panels. A name the theme lacks gets a loud magenta, with one log line,
// so a typo shows on screen rather than hiding.
class UiTheme {
public:
    struct TextStyle {
        float size = 46.0f;
        engine::Color color = engine::Color::White();
    };
    struct BoxStyle {
        engine::Color fill = engine::Color::White();
        float radius = 0.0f;
    };

    explicit UiTheme(engine::Services& services);

    engine::Color Color(std::string_view name) const;
    TextStyle Text(std::string_view role) const;
    BoxStyle Box(std::string_view role) const;
    engine::Color pressedTint() const { return pressedTint_; }
    engine::Color disabledTint() const { return disabledTint_; }

    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseHex(std::string_view text, engine::Color& color);

private:
    void Load(const std::string& text);
    engine::Color Missing(std::string_view kind, std::string_view name) const;

    engine::Services& services_;
    std::map<std::string, engine::Color, std::less<>> colors_;
    std::map<std::string, TextStyle, std::less<>> text_;
    std::map<std::string, BoxStyle, std::less<>> boxes_;
    engine::Color pressedTint_{0.82f, 0.82f, 0.82f, 1.0f};
    engine::Color disabledTint_{0.62f, 0.62f, 0.62f, 0.7f};
};

}  // namespace Trickfield
