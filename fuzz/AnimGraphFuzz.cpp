// An animation graph of any content: read or refused with problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraphReader.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto graph = engine::AnimatorGraphReader::Read(text, "Fuzz", problems);
    FUZZ_CHECK((graph != nullptr) == problems.empty());
    return 0;
}
