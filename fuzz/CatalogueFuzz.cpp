// The catalogue authoring tool on a file of any content: it refuses or rewrites, never crashes,
// and never leaves behind a file the game would refuse.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "game/core/CatalogueTool.h"
#include "game/core/SavedTricks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the command, the rest is the file.
    static const char* const kCommands[] = {"clear-saved-data", "set-trick-durations",
                                            "unlock-all-tricks"};
    const char* command = kCommands[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::filesystem::path file = FuzzFolder() / "tricks.json";
    WriteFuzzFile(file, text);

    std::ostringstream out;
    std::ostringstream err;
    const int exit = Trickfield::RunCatalogueTool({command, file.string()}, out, err);

    std::ifstream in(file, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (exit == 0) {
        FUZZ_CHECK(Trickfield::ReadSavedTricks(after));
    } else {
        FUZZ_CHECK(after == text);
        FUZZ_CHECK(!err.str().empty());
    }
    return 0;
}
