#include "app/desktop/core/DesktopOptions.h"

#include "app/script/ReadNumber.h"

namespace desktop {

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions options;
    sim::OptionReader reader(args, error);
    while (reader.Next()) {
        const auto common = reader.ReadCommon(options);
        if (common == sim::OptionReader::Read::Failed) {
            return std::nullopt;
        }
        if (common == sim::OptionReader::Read::Done) {
            continue;
        }
        const std::string& arg = reader.arg();
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--screen") {
            options.screen = reader.Screen();
            if (!options.screen) {
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            const std::string* text = reader.Value();
            if (text == nullptr) {
                return std::nullopt;
            }
            const auto frames = sim::ReadNumber<long long>(*text);
            if (!frames || *frames < 1) {
                error = "--frames needs a whole number of frames from 1, not '" + *text + "'";
                return std::nullopt;
            }
            options.frames = *frames;
        } else if (arg == "--world-scale") {
            const std::string* text = reader.Value();
            if (text == nullptr) {
                return std::nullopt;
            }
            const auto scale = sim::ReadNumber<float>(*text);
            if (!scale || !(*scale >= 0.25f && *scale <= 1.0f)) {
                error = "--world-scale needs a number from 0.25 to 1, not '" + *text + "'";
                return std::nullopt;
            }
            options.worldScale = *scale;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

const char* DesktopOptions::Usage() {
    return "usage: hoofstride [--data-dir DIR] [--skip-splash] [--screen WxH@DPI]\n"
           "                  [--catalogue FILE] [--fullscreen] [--frames N]\n"
           "                  [--world-scale S] [--script FILE|- [--full-store]]\n"
           "                  [--safe-area T,R,B,L] [--verbose]\n"
           "Plays the game in a window: the mouse is a finger, Left/Right (or A/D) tilt the\n"
           "phone, Space shakes it, Escape or Backspace is the back key, F11 is full screen.\n"
           "--script plays a simulator script in the window (one frame every 1/60 s of game\n"
           "time) and writes its transcript to standard output; --frames closes the window\n"
           "after N frames. --world-scale draws the 3D world at S (0.25 to 1) of the screen's\n"
           "resolution, the interface at all of it. --safe-area keeps the interface clear of a\n"
           "notch and a home bar (game pixels from the top, right, bottom and left edges);\n"
           "--verbose prints the game's running commentary too. Exit codes: 0 done, 1 a script\n"
           "failed, 2 the command line or the set-up was unusable.\n";
}

}  // namespace desktop
