#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {

// Clips are 16-bit PCM .wav files, decoded whole. Until a recording exists a clip can be declared
// by a "<name>.clip.json" file holding only its length in seconds: {"length": 1.5}.
template <>
struct ResourceLoader<AudioClip> {
    static constexpr std::array<std::string_view, 2> extensions{".wav", ".clip.json"};
    static std::shared_ptr<AudioClip> Read(const ResourceFile& file, Log& log);
};

}  // namespace engine
