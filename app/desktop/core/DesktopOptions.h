#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/script/AppOptions.h"
#include "app/script/ScreenSize.h"

namespace desktop {

// The desktop game's command line.
struct DesktopOptions : sim::AppOptions {
    // A phone to try: the game gets its pixels and density, scaled into the window. Without
    // one the game follows the window (540x960 to start) at the display's density.
    std::optional<sim::ScreenSize> screen;
    std::optional<long long> frames;  // close the window after this many frames
    bool fullscreen = false;
    // The 3D world's share of the screen's resolution at most (the interface always has all
    // of it); drawing steps it down to half this while frames run late.
    float worldScale = 1.0f;

    // Reads the arguments after the program name; on a fault sets `error` and returns nothing.
    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args,
                                               std::string& error);
    static const char* Usage();
};

}  // namespace desktop
