#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound: its name and length, and its samples (interleaved, -1..1). Clips loaded from files
// always have samples and take their length from them; a clip made in code may carry a length
// alone, which plays as silence of that length.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

}  // namespace engine
