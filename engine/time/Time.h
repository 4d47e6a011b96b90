#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Frame times are sums of binary fractions (1/60 s ...): a comparison of a due time against them
// allows for the rounding in those sums, so a wait of exactly N frames ends on the N-th frame.
inline constexpr double kFrameTimeTolerance = 1e-9;

// Frame timing. The frame loop advances it once per frame with the real time that passed; game
// time runs at `timeScale` of real time, unscaled time always runs at real time.
class Time {
public:
    // Longest real frame time accepted: a stalled frame (a debugger, a slow device) moves the game
    // by this much at most instead of teleporting it.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    void BeginFrame(double realFrameTime);

    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::int64_t frameCount() const { return frameCount_; }

    double timeScale() const { return timeScale_; }
    // Negative and non-finite scales are refused (kept at 0): time never runs backwards, and a
    // NaN or infinite time would end every wait at once or never.
    void SetTimeScale(double scale) {
        timeScale_ = std::isfinite(scale) && scale > 0.0 ? scale : 0.0;
    }

private:
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double timeScale_ = 1.0;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
