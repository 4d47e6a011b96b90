// The key poses of the tricks, of any content: read in part, with problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "game/world/TrickKeyPoses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto poses = Trickfield::TrickKeyPoses::Read(text, problems);
    FUZZ_CHECK(poses.size() <= 11);
    return 0;
}
