/*
 * Frame times are averaged over fixed windows to lower the scale, while an unbroken run of fast
 * frames raises it.
 */
#include "engine/render/WorldScaleGovernor.h"

#include <algorithm>

namespace engine {

WorldScaleGovernor::WorldScaleGovernor(const Limits& limits) : limits_(limits) {
    limits_.highest = std::max(limits_.highest, limits_.lowest);
    scale_ = limits_.highest;
}

bool WorldScaleGovernor::FrameDrawn(double seconds) {
    // Written negated so NaN is rejected along with negative times.
    if (!(seconds >= 0.0)) {
        return false;
    }
    windowSeconds_ += seconds;
    ++windowFrames_;
    // With the defaults, one frame of 0.02 * 0.7 = 0.014 s or more restarts the run.
    calmFrames_ = seconds < limits_.budget * limits_.roomToRise ? calmFrames_ + 1 : 0;
    const float before = scale_;
    if (windowFrames_ >= limits_.framesPerVerdict) {
        const double average = windowSeconds_ / windowFrames_;
        windowSeconds_ = 0.0;
        windowFrames_ = 0;
        if (average > limits_.budget) {
            scale_ = std::max(limits_.lowest, scale_ - limits_.step);
            calmFrames_ = 0;
        }
    }
    if (calmFrames_ >= limits_.framesBeforeRising) {
        scale_ = std::min(limits_.highest, scale_ + limits_.step);
        calmFrames_ = 0;
    }
    // A step clamped at a limit counts as no change.
    return scale_ != before;
}

}  // namespace engine
