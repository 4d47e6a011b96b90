// The ring's and the hoop's stage settings of any content (the two files apart at the first zero
// byte): read with problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "game/world/StageSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\0');
    const std::string_view ring = text.substr(0, split);
    const std::string_view hoop = split == std::string_view::npos ? "{}" : text.substr(split + 1);
    std::vector<std::string> problems;
    Trickfield::ReadStageSettings(ring, hoop, problems);
    return 0;
}
