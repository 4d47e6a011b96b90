#pragma once

#include <string>
#include <vector>

namespace sim {

// One command of a simulator script: its name, its words after the name (quotes removed, escapes
// turned into the characters they stand for), and the line of the script it came from.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

}  // namespace sim
