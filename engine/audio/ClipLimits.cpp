/*
 * Checks a clip's format and size against the shared limits, returning a reason or nullopt when it
 * passes. The reasons are clauses without a full stop, so a caller can build them into a longer
 * sentence.
 */
#include "engine/audio/ClipLimits.h"

namespace engine {

std::optional<std::string> ClipFormatProblem(std::uint64_t sampleRate, std::uint64_t channels) {
    // Both bounds are allowed: 8000 passes and 7999 is refused.
    if (sampleRate < kMinClipSampleRate || sampleRate > kMaxClipSampleRate) {
        return "its sample rate of " + std::to_string(sampleRate) + " Hz is outside " +
               std::to_string(kMinClipSampleRate) + " to " + std::to_string(kMaxClipSampleRate) +
               " Hz";
    }
    if (channels == 0 || channels > kMaxClipChannels) {
        return "it has " + std::to_string(channels) + " channels; clips are mono or stereo";
    }
    return std::nullopt;
}

std::optional<std::string> ClipSizeProblem(std::uint64_t samples) {
    if (samples == 0) {
        return "it holds no samples";
    }
    // Exactly kMaxClipSamples, 33554432, still passes.
    if (samples > kMaxClipSamples) {
        return "it holds " + std::to_string(samples) + " samples, more than the " +
               std::to_string(kMaxClipSamples) + " a clip may have";
    }
    return std::nullopt;
}

}  // namespace engine
