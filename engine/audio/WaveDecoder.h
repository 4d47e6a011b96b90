#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Reads a RIFF/WAVE file of 16-bit PCM, mono or stereo, into `clip` (rate, channels, samples
// scaled to -1..1, and the length from the sample count). A file that is cut short, or whose
// format is out of the bounds of ClipLimits.h, is refused: returns false, says why in `problem`
// and leaves `clip` as it was.
bool DecodeWave(std::string_view bytes, AudioClip& clip, std::string& problem);

}  // namespace engine
