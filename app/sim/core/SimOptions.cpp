/*
 * Turns the argument list into one SimOptions, or a reason why it cannot. The reader gets the
 * first look at each argument, for the options it reads itself; what it leaves over is matched
 * here by exact text, and a value is taken from the reader before it is checked. The first fault
 * ends the parse and the partly filled options are thrown away. When the arguments run out, the
 * chosen kinds of run are counted, and exactly one must be left unless help was asked for.
 */
#include "app/sim/core/SimOptions.h"

#include <cstdint>

#include "app/script/ReadNumber.h"

namespace sim {

std::optional<ScreenSize> SimOptions::ParseScreen(const std::string& text) {
    return ScreenSize::Parse(text);
}

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
    SimOptions options;
    OptionReader reader(args, error);
    while (reader.Next()) {
        const auto common = reader.ReadCommon(options);
        if (common == OptionReader::Read::Failed) {
            return std::nullopt;
        }
        // The reader has already stored this option, so going on to the chain below would refuse
        // it as unknown.
        if (common == OptionReader::Read::Done) {
            continue;
        }
        const std::string& arg = reader.arg();
        if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--render") {
            options.render = true;
        } else if (arg == "--record") {
            const std::string* dir = reader.Value();
            if (dir == nullptr) {
                return std::nullopt;
            }
            if (dir->empty()) {
                error = "--record needs a folder";
                return std::nullopt;
            }
            options.record = *dir;
            // Simulator makes its pictures, and with them the recorder, when render is set; record
            // alone would write nothing.
            options.render = true;
        } else if (arg == "--fps") {
            const std::string* text = reader.Value();
            if (text == nullptr) {
                return std::nullopt;
            }
            const auto fps = ReadNumber<std::uint32_t>(*text);
            // Both bounds are inclusive. Simulator::StartPictures divides 60 by this number, so 0
            // must not get through, and above 60 the quotient would drop to 0.
            if (!fps || *fps < 1 || *fps > 60) {
                error = "--fps needs a whole number from 1 to 60, not '" + *text + "'";
                return std::nullopt;
            }
            options.fps = static_cast<int>(*fps);
        } else if (arg == "--seed") {
            const std::string* text = reader.Value();
            if (text == nullptr) {
                return std::nullopt;
            }
            // Zero is a seed like the others: the field is optional, so a seed of 0 differs from
            // none given.
            const auto seed = ReadNumber<std::uint32_t>(*text);
            if (!seed) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *text + "'";
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (arg == "--screen") {
            const auto screen = reader.Screen();
            if (!screen) {
                return std::nullopt;
            }
            options.screen = *screen;
        } else if (arg == "--monkey") {
            const std::string* text = reader.Value();
            if (text == nullptr) {
                return std::nullopt;
            }
            const auto events = ReadNumber<std::uint64_t>(*text);
            if (!events || *events == 0) {
                error = "--monkey needs a whole number of events from 1, not '" + *text + "'";
                return std::nullopt;
            }
            options.monkey = *events;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Help skips the count below, so --help needs no kind of run beside it. A fault found in the
    // loop has already returned, so a bad argument wins over help.
    if (options.help) {
        return options;
    }
    // --script together with --monkey 500 gives 2 and is refused; --autoplay alone gives 1 and
    // passes.
    const int runs =
        (options.script ? 1 : 0) + (options.autoplay ? 1 : 0) + (options.monkey ? 1 : 0);
    if (runs > 1) {
        error = "--script, --autoplay and --monkey cannot be used together";
        return std::nullopt;
    }
    if (runs == 0) {
        error = "nothing to run: give --script FILE, --autoplay or --monkey N";
        return std::nullopt;
    }
    return options;
}

const char* SimOptions::Usage() {
    // The defaults are plain text here: the 10 frames have to follow SimOptions::fps when that
    // changes.
    return "usage: hoofstride-sim [--data-dir DIR] [--skip-splash] [--screen WxH@DPI]\n"
           "                      [--catalogue FILE] [--full-store] [--safe-area T,R,B,L]\n"
           "                      [--render] [--record DIR [--fps N]]\n"
           "                      (--script FILE|- | --autoplay | --monkey N) [--seed N]\n"
           "Runs the game headless at 60 frames per simulated second and writes a transcript\n"
           "of what happens to standard output. --render draws every frame offscreen with\n"
           "GLES 3 (for the script command `screenshot FILE`); --record writes N frames per\n"
           "simulated second (10 unless told) into DIR as numbered PNGs. --monkey plays N\n"
           "random events (seed 1 unless told), checks the game's invariants every frame and,\n"
           "when one breaks, prints a script that plays the run again; without --data-dir it\n"
           "plays in a fresh temporary folder. --safe-area keeps the interface clear of a notch\n"
           "and a home bar: screen pixels from the top, right, bottom and left edges.\n";
}

}  // namespace sim
