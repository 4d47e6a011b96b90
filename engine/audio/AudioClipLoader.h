#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {

// Clips are Ogg Vorbis (.ogg) or 16-bit PCM (.wav) files, decoded whole when they are loaded, so
// nothing decodes while the game plays; a clip's length comes from its samples. A file that
// cannot be decoded (cut short, damaged, out of bounds) gives no clip and one warning naming it.
template <>
struct ResourceLoader<AudioClip> {
    static constexpr std::array<std::string_view, 2> extensions{".ogg", ".wav"};
    static std::shared_ptr<AudioClip> Read(const ResourceFile& file, Log& log);
};

}  // namespace engine
