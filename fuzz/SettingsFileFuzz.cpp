// The settings file as the game finds it at start. Whatever it holds, loading neither throws nor
// crashes, and what the store then writes reads back without a complaint and writes out again
// byte for byte the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "fuzz/FuzzFolder.h"

namespace {

namespace fs = std::filesystem;

// Writes the store to memory, once, and says what it wrote.
std::string Rewritten(const fs::path& file, engine::Log& log) {
    std::string written;
    auto writer = [&](const fs::path&, std::string_view contents, std::string&) {
        written = contents;
        return true;
    };
    // Setting a damaged file aside only needs it out of the way here.
    auto mover = [](const fs::path& from, const fs::path&, std::string&) {
        std::error_code ignored;
        fs::remove(from, ignored);
        return true;
    };
    engine::SettingsStore store(file, log, writer, mover);
    for (const char* key : {"TrickData", "TotalScore", "MusicVolume", "SoundVolume", "HomeTutorial",
                            "DailyJournelDate"}) {
        store.HasKey(key);
        store.GetInt(key);
        store.GetFloat(key);
        store.GetString(key);
    }
    store.SetInt("fuzz", 1);
    FUZZ_CHECK(store.Flush());
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = FuzzFolder() / "settings.json";
    WriteFuzzFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Log log;
    log.SetEcho(false);
    const std::string first = Rewritten(file, log);

    bool complained = false;
    log.messageReceived.Add([&](const std::string&, const std::string&, engine::LogKind kind) {
        complained = complained || kind == engine::LogKind::Error;
    });
    WriteFuzzFile(file, first);
    const std::string second = Rewritten(file, log);
    FUZZ_CHECK(!complained);
    FUZZ_CHECK(second == first);
    return 0;
}
