#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What every decoder accepts, so a damaged or hostile header can neither overflow the sizes it
// leads to nor ask for an absurd amount of memory: rates from 8 kHz to 192 kHz, mono or stereo
// (what the mixer plays), and at least one and at most kMaxClipSamples samples (about six minutes
// of stereo at 44.1 kHz).
inline constexpr std::uint64_t kMinClipSampleRate = 8000;
inline constexpr std::uint64_t kMaxClipSampleRate = 192000;
inline constexpr std::uint64_t kMaxClipChannels = 2;
inline constexpr std::uint64_t kMaxClipSamples = std::uint64_t{1} << 25;

// Why a clip of this rate and channel count cannot be played; nothing when it can.
std::optional<std::string> ClipFormatProblem(std::uint64_t sampleRate, std::uint64_t channels);

// Why a clip of this many samples (all channels together) is refused; nothing when it is not.
std::optional<std::string> ClipSizeProblem(std::uint64_t samples);

}  // namespace engine
