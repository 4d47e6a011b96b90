/*
 * Chooses a decoder by file extension and passes on its result, or logs the decoder's reason and
 * returns null.
 */
#include "engine/audio/AudioClipLoader.h"

#include <string>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WaveDecoder.h"

namespace engine {

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Read(const ResourceFile& file, Log& log) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.name;
    std::string problem;
    // The match is exact and case-sensitive; anything other than ".ogg" goes to the wave decoder.
    const bool isOgg = file.file.extension() == ".ogg";
    const bool decoded =
        isOgg ? DecodeOgg(file.bytes, *clip, problem) : DecodeWave(file.bytes, *clip, problem);
    if (!decoded) {
        log.Warning("Audio clip \"" + file.path + "\" (" + file.file.string() +
                    ") is refused: " + problem + ".");
        return nullptr;
    }
    return clip;
}

}  // namespace engine
