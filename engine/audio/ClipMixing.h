#pragma once

#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

// Adds `clip`, scaled by `gain`, into `out`: interleaved frames of `outChannels` (1 or 2) at
// `outRate`, the first of them `position` seconds into the clip. The clip is resampled by
// linear interpolation; a mono clip sounds in every output channel, a stereo clip in its own
// (averaged into a mono output). Before its start a clip adds nothing; a looping clip wraps
// round at its end, any other stops there. A clip without samples adds nothing. Allocates
// nothing.
void MixClip(const AudioClip& clip, double position, bool loop, float gain, std::span<float> out,
             int outChannels, int outRate);

}  // namespace engine
