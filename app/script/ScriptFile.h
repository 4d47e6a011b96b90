#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptCommand.h"

namespace sim {

// Reads the script an app was given with --script: a file, or standard input for "-". Gives the
// app's exit code: 0 with `commands` filled; 2 when the file cannot be read and 1 when the script
// does not parse, each said on `err` (the first after the program's name).
int ReadScriptFile(const std::string& path, std::string_view program, std::istream& standardInput,
                   std::ostream& err, std::vector<ScriptCommand>& commands);

}  // namespace sim
