#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound: its name and length, and its samples once decoded (interleaved, -1..1). A clip may be
// declared with its length only, before real recordings exist.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

}  // namespace engine
