#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realFrameTime) {
    unscaledDeltaTime_ = std::clamp(realFrameTime, 0.0, kMaxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
