// A sprite's PNG, whatever the file holds: its header read to a positive size or refused with a
// warning, and the picture decoded to the size its header gave or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <span>

#include "engine/core/Log.h"
#include "engine/render/gles/PictureDecoder.h"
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
    engine::DecodedPicture picture;
    std::string error;
    if (engine::DecodePicture(std::span<const std::uint8_t>(data, size), picture, error)) {
        FUZZ_CHECK(picture.width > 0 && picture.height > 0);
        FUZZ_CHECK(picture.rgba.size() ==
                   static_cast<std::size_t>(picture.width) * picture.height * 4);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
