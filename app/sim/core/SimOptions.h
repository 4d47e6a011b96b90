#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScreenSize.h"

namespace sim {

// The simulator's command line.
struct SimOptions {
    std::filesystem::path dataDir;  // empty: the user's data folder
    bool skipSplash = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    bool autoplay = false;
    std::optional<std::uint32_t> seed;
    ScreenSize screen;
    std::optional<std::filesystem::path> catalogue;
    bool fullStore = false;  // saved trick lists in full, not summed up in one line
    bool render = false;     // draw every frame offscreen (pictures for `screenshot`)
    std::optional<std::filesystem::path> record;  // write numbered frames here (implies render)
    int fps = 10;                                 // recorded frames per simulated second
    bool help = false;

    // Reads the arguments after the program name; on a fault sets `error` and returns nothing.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    // "WxH@DPI", e.g. 1080x1920@440.
    static std::optional<ScreenSize> ParseScreen(const std::string& text);

    static const char* Usage();
};

}  // namespace sim
