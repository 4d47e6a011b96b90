#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound: its name and length, and its samples (interleaved, 16-bit: as much as the ear or a
// phone's output tells apart, in half the memory of floats). Clips loaded from files always
// have samples and take their length from them; a clip made in code may carry a length alone,
// which plays as silence of that length.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    // One sample as -1..1.
    float At(std::size_t index) const { return static_cast<float>(samples[index]) / 32768.0f; }
};

// -1..1 to a stored sample, clamped.
inline std::int16_t ToClipSample(float value) {
    const float scaled = value * 32768.0f;
    const float clamped = scaled < -32768.0f ? -32768.0f : (scaled > 32767.0f ? 32767.0f : scaled);
    return static_cast<std::int16_t>(clamped < 0.0f ? clamped - 0.5f : clamped + 0.5f);
}

}  // namespace engine
