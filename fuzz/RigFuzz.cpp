// A rig description of any content: read or refused with problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "game/world/RigReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto rig = Trickfield::RigReader::Read(text, "Fuzz", problems);
    FUZZ_CHECK(rig.has_value() == problems.empty());
    return 0;
}
