#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptCommand.h"

namespace sim {

// A line of a script that could not be read.
struct ScriptError {
    int line = 0;
    std::string reason;
};

// Reads simulator scripts: one command per line, words separated by blanks; a word starting with
// `#` starts a comment, unless it is `#` and digits only (`click Go #2`). A word in double quotes
// may hold blanks and `#`; inside quotes `\n` is a line break, `\"` a quote and `\\` a backslash.
class ScriptParser {
public:
    // Longer scripts are refused whole.
    static constexpr std::size_t kMostScriptBytes = 1024 * 1024;

    // The words of one line; nothing for a blank or comment line. Sets `reason` and returns
    // nothing when the line cannot be split (an unclosed quote, an unknown escape).
    static std::optional<std::vector<std::string>> SplitLine(std::string_view line,
                                                             std::string& reason);

    // Every command of the script, numbered by line; stops at the first line that cannot be read.
    static std::vector<ScriptCommand> Parse(std::istream& in, std::optional<ScriptError>& error);
    static std::vector<ScriptCommand> Parse(std::string_view text,
                                            std::optional<ScriptError>& error);
};

}  // namespace sim
