#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Trickfield {

// The catalogue authoring tool behind the `catalogue` command:
//
//   catalogue clear-saved-data|set-trick-durations|unlock-all-tricks FILE
//
// The authoring menu's labels "Clear Saved Data", "Set Trick durations" and "Unlock all tricks"
// name the same commands.
//
// Reads FILE in the saved form, applies the catalogue operation of that name, and replaces FILE
// atomically with the result, indented by two spaces so that it stays readable under version
// control. Prints a one-line summary to out. A bad command line, a file that cannot be read or is
// not a usable catalogue, or a result that would not be one either, is reported on err with exit
// code 2, and FILE is left as it was; a failure to write the result gives exit code 1.
// args are the command-line arguments without the program name.
int RunCatalogueTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Trickfield
