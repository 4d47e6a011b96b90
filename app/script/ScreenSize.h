#pragma once

#include <optional>
#include <string>

namespace sim {

// A phone's screen: its pixels and its density.
struct ScreenSize {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;

    // "WxH@DPI", e.g. 1080x1920@440; nothing for anything else. A density of 0 is allowed: some
    // devices report none, and the game has a rule for that.
    static std::optional<ScreenSize> Parse(const std::string& text);
};

}  // namespace sim
