// The simulator's script parser on any text: commands come out in line order, or the first
// unreadable line is named with a reason; never a crash. (A command's name may be empty: `""`
// is a word, which the runner then refuses as an unknown command.)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptParser.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<sim::ScriptError> error;
    const std::vector<sim::ScriptCommand> commands = sim::ScriptParser::Parse(text, error);
    int line = 0;
    for (const sim::ScriptCommand& command : commands) {
        FUZZ_CHECK(command.line > line);
        line = command.line;
    }
    if (error) {
        FUZZ_CHECK(error->line > line);
        FUZZ_CHECK(!error->reason.empty());
    }
    std::string reason;
    sim::ScriptParser::SplitLine(text, reason);
    return 0;
}
