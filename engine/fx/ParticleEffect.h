#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

// A particle effect that can be played from the beginning and stopped. Headless, it keeps only
// its state and how often it was started.
class ParticleEffect : public Component {
public:
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    std::int64_t playCount() const { return playCount_; }

private:
    bool playing_ = false;
    std::int64_t playCount_ = 0;
};

}  // namespace engine
