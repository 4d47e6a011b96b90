#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScreenSize.h"

namespace desktop {

// The desktop game's command line.
struct DesktopOptions {
    std::filesystem::path dataDir;  // empty: the user's data folder
    bool skipSplash = false;
    // A phone to try: the game gets its pixels and density, scaled into the window. Without
    // one the game follows the window (540x960 to start) at the display's density.
    std::optional<sim::ScreenSize> screen;
    std::optional<std::filesystem::path> catalogue;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<long long> frames;    // close the window after this many frames
    bool fullscreen = false;
    bool fullStore = false;  // saved trick lists in full in the transcript
    bool help = false;

    // Reads the arguments after the program name; on a fault sets `error` and returns nothing.
    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args,
                                               std::string& error);
    static const char* Usage();
};

}  // namespace desktop
