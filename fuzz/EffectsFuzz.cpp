// The effect library of any content: effects read, or problems, never a crash; no trail asks for
// more points than a trail may keep.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "game/world/EffectLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto library = Trickfield::EffectLibrary::Read(text, problems);
    for (const std::string& name : library.Names()) {
        const auto* look = library.Find(name);
        FUZZ_CHECK(look != nullptr);
        if (look->trail) {
            FUZZ_CHECK(look->trail->maxPoints <= Trickfield::EffectLibrary::kMaxTrailPoints);
        }
    }
    return 0;
}
