#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/script/AppOptions.h"
#include "app/script/ScreenSize.h"

namespace sim {

// The simulator's command line.
struct SimOptions : AppOptions {
    bool autoplay = false;
    std::optional<std::uint64_t> monkey;  // random events to play, checking invariants
    std::optional<std::uint32_t> seed;
    ScreenSize screen;
    bool render = false;  // draw every frame offscreen (pictures for `screenshot`)
    std::optional<std::filesystem::path> record;  // write numbered frames here (implies render)
    int fps = 10;                                 // recorded frames per simulated second

    // Reads the arguments after the program name; on a fault sets `error` and returns nothing.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    // "WxH@DPI", e.g. 1080x1920@440.
    static std::optional<ScreenSize> ParseScreen(const std::string& text);

    static const char* Usage();
};

}  // namespace sim
