#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Reads an Ogg Vorbis file, mono or stereo, into `clip` (rate, channels, samples in -1..1, and the
// length from the sample count). Every page must be whole and pass its checksum and the stream
// must reach its last page, so a file that is cut short or damaged is refused before the
// Vorbis decoder sees it; the format must be within the bounds of ClipLimits.h. On failure
// returns false, says why in `problem` and leaves `clip` as it was.
bool DecodeOgg(std::string_view bytes, AudioClip& clip, std::string& problem);

}  // namespace engine
