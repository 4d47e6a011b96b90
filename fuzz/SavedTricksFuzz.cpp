// Saved progress as the game reads it at start, over the authored catalogue. Whatever the stored
// text holds, reading neither throws nor crashes; a list read whole writes back to the same list;
// and what the game plays with afterwards keeps the catalogue's rules.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Paths.h"
#include "fuzz/FuzzFolder.h"
#include "game/core/SavedTricks.h"

namespace {

using namespace Trickfield;

const Tricks& Authored() {
    static const Tricks authored = [] {
        std::ifstream in(engine::Paths::AssetsFolder() / "tricks.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        Result<RootObject> read = ReadSavedTricks(text);
        FUZZ_CHECK(read);
        Tricks tricks;
        tricks.trick = std::move(read).Value().trick;
        return tricks;
    }();
    return authored;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Result<RootObject> whole = ReadSavedTricks(text);
    const Result<SavedTrickRecords> records = ReadSavedTrickRecords(text);
    if (whole) {
        Tricks tricks;
        tricks.trick = whole.Value().trick;
        const Result<RootObject> again = ReadSavedTricks(ToSavedJson(tricks));
        FUZZ_CHECK(again && again.Value().trick == whole.Value().trick);
        FUZZ_CHECK(records && records.Value().setAside.empty());
        FUZZ_CHECK(records.Value().whole == whole.Value().trick);
    }

    const Result<RestoredProgress> restored = RestoreSavedProgress(Authored(), text);
    FUZZ_CHECK(restored.HasValue() || !whole);
    if (restored) {
        const std::vector<Trick>& list = restored.Value().tricks.trick;
        FUZZ_CHECK(
            std::any_of(list.begin(), list.end(), [](const Trick& t) { return t.isUnlocked; }));
        if (!restored.Value().whole) {
            // Merged into the catalogue: its tricks, in its order.
            FUZZ_CHECK(list.size() == Authored().trick.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                FUZZ_CHECK(list[i].trickType == Authored().trick[i].trickType);
            }
        }
    }
    return 0;
}
