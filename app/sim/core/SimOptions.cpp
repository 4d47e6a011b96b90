/*
 * Turns the command-line words into a SimOptions or a single error text. Parse walks the words
 * from left to right, and options that need a value take the next word through a small helper that
 * moves the index on. Rules about combinations are checked only after the walk, so the order of
 * the options does not matter, and a repeated option keeps its last value.
 */
#include "app/sim/core/SimOptions.h"

#include <charconv>

namespace sim {

namespace {

// Accepts the text only if all of it is a number that fits T: "12x" stops at the x and fails,
// although value then already holds 12. For an unsigned T, "-1" and 4294967296 in 32 bits fail
// too, as do a leading plus sign or space.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty()) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::optional<ScreenSize> SimOptions::ParseScreen(const std::string& text) {
    return ScreenSize::Parse(text);
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word whatever it looks like, so "--script --autoplay" names a file called
        // --autoplay. After the last word it sets the error itself, and callers just return
        // nothing. The pointer leads into args.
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
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--full-store") {
            options.fullStore = true;
        } else if (arg == "--render") {
            options.render = true;
        } else if (arg == "--record") {
            const std::string* dir = value();
            if (dir == nullptr) {
                return std::nullopt;
            }
            if (dir->empty()) {
                error = "--record needs a folder";
                return std::nullopt;
            }
            options.record = *dir;
            // The simulator creates its pictures only when render is set, so recording has to
            // switch it on.
            options.render = true;
        } else if (arg == "--fps") {
            const std::string* text = value();
            std::uint32_t fps = 0;
            if (text == nullptr) {
                return std::nullopt;
            }
            // The lower bound keeps the simulator's 60 / fps from dividing by zero, and the upper
            // one keeps the result at 1 or more.
            if (!ParseNumber(std::string_view(*text), fps) || fps < 1 || fps > 60) {
                error = "--fps needs a whole number from 1 to 60, not '" + *text + "'";
                return std::nullopt;
            }
            options.fps = static_cast<int>(fps);
        } else if (arg == "--data-dir") {
            const std::string* dir = value();
            if (dir == nullptr) {
                return std::nullopt;
            }
            // An empty path would mean the user's own data folder, so a blank value is refused
            // rather than run on real saves.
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
        } else if (arg == "--seed") {
            const std::string* text = value();
            std::uint32_t seed = 0;
            if (text == nullptr) {
                return std::nullopt;
            }
            if (!ParseNumber(std::string_view(*text), seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *text + "'";
                return std::nullopt;
            }
            // The field is optional, so a given seed of 0 differs from no seed at all.
            options.seed = seed;
        } else if (arg == "--screen") {
            const std::string* text = value();
            if (text == nullptr) {
                return std::nullopt;
            }
            const auto screen = ParseScreen(*text);
            if (!screen) {
                error = "--screen needs WxH@DPI (e.g. 1080x1920@440), not '" + *text + "'";
                return std::nullopt;
            }
            options.screen = *screen;
        } else if (arg == "--catalogue") {
            const std::string* file = value();
            if (file == nullptr) {
                return std::nullopt;
            }
            // Only the path is kept; Simulator::Start reads the file and reports a bad one.
            options.catalogue = *file;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Comes before the combination rules, so --help works alone. An unknown option or a bad value
    // still fails, even after --help.
    if (options.help) {
        return options;
    }
    if (options.script && options.autoplay) {
        error = "--script and --autoplay cannot be used together";
        return std::nullopt;
    }
    // Together with the test above, this leaves exactly one source of events.
    if (!options.script && !options.autoplay) {
        error = "nothing to run: give --script FILE or --autoplay";
        return std::nullopt;
    }
    return options;
}

// The text is written by hand, so an option added to Parse needs its line here too.
const char* SimOptions::Usage() {
    return "usage: hoofstride-sim [--data-dir DIR] [--skip-splash] [--screen WxH@DPI]\n"
           "                      [--catalogue FILE] [--full-store]\n"
           "                      [--render] [--record DIR [--fps N]]\n"
           "                      (--script FILE|- | --autoplay [--seed N])\n"
           "Runs the game headless at 60 frames per simulated second and writes a transcript\n"
           "of what happens to standard output. --render draws every frame offscreen with\n"
           "GLES 3 (for the script command `screenshot FILE`); --record writes N frames per\n"
           "simulated second (10 unless told) into DIR as numbered PNGs.\n";
}

}  // namespace sim
