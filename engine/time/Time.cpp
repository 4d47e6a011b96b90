#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::BeginFrame(double realFrameTime) {
    // A NaN from a driver would stop game time for good; count it as no time at all.
    unscaledDeltaTime_ =
        std::isnan(realFrameTime) ? 0.0 : std::clamp(realFrameTime, 0.0, kMaxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
