#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScreenSize.h"
#include "engine/input/InputSnapshot.h"

namespace sim {

// The command-line options the window and the simulator both take.
struct AppOptions {
    std::filesystem::path dataDir;  // empty: the user's data folder
    bool skipSplash = false;
    std::optional<std::filesystem::path> catalogue;
    std::optional<std::string> script;  // a file, or "-" for standard input
    bool fullStore = false;             // saved trick lists in full, not summed up in one line
    // A notch and a home bar to keep the interface clear of: screen pixels from each edge.
    engine::ScreenInsets safeArea;
    bool verbose = false;  // the game's running commentary (debug lines) printed too
    bool help = false;
};

// Walks a command line for an app's own parser: one option at a time, its value, and the options
// of AppOptions, which every app reads alike. A fault is described in `error`.
class OptionReader {
public:
    enum class Read { NotCommon, Done, Failed };

    OptionReader(const std::vector<std::string>& args, std::string& error);

    // Moves to the next argument; false once they are all read.
    bool Next();
    const std::string& arg() const { return args_[index_]; }
    // The value that follows the current option; null, with the error set, when there is none.
    const std::string* Value();
    // Reads the current argument into `options` if it is one of theirs.
    Read ReadCommon(AppOptions& options);
    // The current option's value as "WxH@DPI"; nothing, with the error set, if it is not one.
    std::optional<ScreenSize> Screen();

    // "TOP,RIGHT,BOTTOM,LEFT" in pixels, each a number of at least 0; nothing for anything else.
    static std::optional<engine::ScreenInsets> ParseSafeArea(const std::string& text);

private:
    const std::vector<std::string>& args_;
    std::string& error_;
    std::size_t index_ = 0;
    bool started_ = false;
};

}  // namespace sim
