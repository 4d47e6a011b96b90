#include "engine/audio/ClipMixing.h"

#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// The clip's value in one output channel at a whole frame.
float Sample(const AudioClip& clip, std::size_t frame, int outChannel, int outChannels) {
    const std::size_t at = frame * static_cast<std::size_t>(clip.channels);
    if (clip.channels == 1) {
        return clip.At(at);
    }
    if (outChannels == 1) {
        return 0.5f * (clip.At(at) + clip.At(at + 1));
    }
    return clip.At(at + static_cast<std::size_t>(outChannel % 2));
}

}  // namespace

void MixClip(const AudioClip& clip, double position, bool loop, float gain, std::span<float> out,
             int outChannels, int outRate) {
    if (clip.samples.empty() || clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0 ||
        outChannels < 1 || outChannels > 2 || outRate <= 0 || gain == 0.0f) {
        return;
    }
    const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
    const double length = static_cast<double>(frames);
    const double step = static_cast<double>(clip.sampleRate) / outRate;
    const std::size_t outFrames = out.size() / static_cast<std::size_t>(outChannels);
    // Where in the clip (in its own frames) each output frame falls.
    double at = position * clip.sampleRate;
    for (std::size_t frame = 0; frame < outFrames; ++frame, at += step) {
        if (at < 0.0) {
            continue;  // not started yet
        }
        if (at >= length) {
            if (!loop) {
                return;
            }
            at = std::fmod(at, length);
        }
        const auto whole = static_cast<std::size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(whole));
        const bool last = whole + 1 >= frames;
        for (int channel = 0; channel < outChannels; ++channel) {
            const float here = Sample(clip, whole, channel, outChannels);
            // Past the last frame a looping clip runs on into its first; any other into silence.
            const float next = last ? (loop ? Sample(clip, 0, channel, outChannels) : 0.0f)
                                    : Sample(clip, whole + 1, channel, outChannels);
            out[frame * static_cast<std::size_t>(outChannels) +
                static_cast<std::size_t>(channel)] += gain * (here + (next - here) * fraction);
        }
    }
}

}  // namespace engine
