/*
 * Opens the named script or takes standard input, has it parsed, and turns each failure into an
 * exit code and a message on `err`.
 */
#include "app/script/ScriptFile.h"

#include <fstream>
#include <optional>

#include "app/script/ScriptParser.h"

namespace sim {

int ReadScriptFile(const std::string& path, std::string_view program, std::istream& standardInput,
                   std::ostream& err, std::vector<ScriptCommand>& commands) {
    std::optional<ScriptError> parseError;
    if (path == "-") {
        commands = ScriptParser::Parse(standardInput, parseError);
    } else {
        std::ifstream in(path);
        if (!in) {
            err << program << ": cannot read the script " << path << '\n';
            return 2;
        }
        commands = ScriptParser::Parse(in, parseError);
    }
    // After a parse error `commands` may still hold the lines before the bad one, so use it only
    // when 0 is returned.
    if (parseError) {
        err << "line " << parseError->line << ": " << parseError->reason << '\n';
        return 1;
    }
    return 0;
}

}  // namespace sim
