/*
 * Turns the command line into a DesktopOptions value, or into one error message. Parse walks the
 * arguments once, from left to right, and stops at the first fault; Usage holds the help text as
 * one fixed string. Nothing is opened or read here, so a path to a missing file still parses.
 */
#include "app/desktop/core/DesktopOptions.h"

#include <charconv>
#include <string_view>

namespace desktop {

// A repeated option overwrites the earlier value. --help does not end the reading, so a bad
// argument after it still makes the whole parse fail.
std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i on to the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like, which is how "--script -" gets its dash. On
        // null the error is already set and the caller just returns.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--skip-splash") {
            options.skipSplash = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--full-store") {
            options.fullStore = true;
        } else if (arg == "--data-dir") {
            const std::string* dir = value();
            if (dir == nullptr) {
                return std::nullopt;
            }
            // An empty dataDir already means the user's data folder, so an empty value given on
            // the command line is refused instead of quietly selecting that folder.
            if (dir->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = *dir;
        } else if (arg == "--script") {
            const std::string* file = value();
            if (file == nullptr) {
                return std::nullopt;
            }
            options.script = *file;
        } else if (arg == "--catalogue") {
            const std::string* file = value();
            if (file == nullptr) {
                return std::nullopt;
            }
            options.catalogue = *file;
        } else if (arg == "--screen") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            options.screen = sim::ScreenSize::Parse(*text);
            if (!options.screen) {
                error = "--screen needs WxH@DPI (e.g. 1080x1920@440), not '" + *text + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            long long frames = 0;
            const auto result = std::from_chars(text->data(), text->data() + text->size(), frames);
            // The number must fill the whole text: "10x", "" and "0" are refused, and so is a
            // number too large for long long, which from_chars reports through ec.
            if (text->empty() || result.ec != std::errc() ||
                result.ptr != text->data() + text->size() || frames < 1) {
                error = "--frames needs a whole number of frames from 1, not '" + *text + "'";
                return std::nullopt;
            }
            options.frames = frames;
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
           "                  [--script FILE|- [--full-store]]\n"
           "Plays the game in a window: the mouse is a finger, Left/Right (or A/D) tilt the\n"
           "phone, Space shakes it, Escape or Backspace is the back key, F11 is full screen.\n"
           "--script plays a simulator script in the window (one frame every 1/60 s of game\n"
           "time) and writes its transcript to standard output; --frames closes the window\n"
           "after N frames. Exit codes: 0 done, 1 a script failed, 2 the command line or the\n"
           "set-up was unusable.\n";
}

}  // namespace desktop
