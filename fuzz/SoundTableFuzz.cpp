// The sound table, whatever it holds, fills the audio manager or is refused with a log line;
// it never throws or crashes. Its clips are looked for in an empty assets folder (a table may
// still name a clip elsewhere, by an absolute path, so what loads is not checked).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzFolder.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log log;
    log.SetEcho(false);
    engine::Resources resources(FuzzFolder(), log);
    Trickfield::AudioManager manager;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Trickfield::ReadSoundTable(manager, text, resources, log)) {
        FUZZ_CHECK(manager.allAudioFiles.empty());  // a refused table leaves the manager as it was
    }
    return 0;
}
