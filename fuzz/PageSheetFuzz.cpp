// The tutorial pages' layout of any content: read in part with problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "tools/pages/PageSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto sheet = Trickfield::PageSheet::Read(text, problems);
    FUZZ_CHECK(sheet.width >= 0 && sheet.height >= 0);
    return 0;
}
