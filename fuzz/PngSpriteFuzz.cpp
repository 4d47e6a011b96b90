// A sprite's PNG header, whatever the file holds: read to a positive size or refused with a
// warning, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/SpriteLoader.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log log;
    log.SetEcho(false);
    engine::ResourceFile file;
    file.name = "Arabesque";
    file.path = "Thumbnails/Arabesque";
    file.file = "Thumbnails/Arabesque.png";
    file.bytes.assign(reinterpret_cast<const char*>(data), size);
    const auto sprite = engine::ResourceLoader<engine::Sprite>::Read(file, log);
    if (sprite) {
        FUZZ_CHECK(sprite->width > 0 && sprite->height > 0);
    }
    return 0;
}
