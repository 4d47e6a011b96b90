#pragma once

namespace engine {

// Decides the 3D world's render scale from the time drawn frames take, as phone games keep
// their frame rate on a weaker GPU: while frames stay over budget the world is drawn at a step
// lower resolution, and once they have stayed well under it for a while, a step higher again,
// never outside [lowest, highest]. Frames that were not drawn (a still screen) tell nothing
// about the GPU and are not counted.
class WorldScaleGovernor {
public:
    struct Limits {
        float lowest = 0.5f;
        float highest = 1.0f;
        float step = 0.1f;
        double budget = 1.0 / 50.0;    // seconds a drawn frame may take on average
        int framesPerVerdict = 30;     // averaged before stepping down
        int framesBeforeRising = 180;  // well under budget this long before stepping up
        double roomToRise = 0.7;       // "well under": this share of the budget
    };

    WorldScaleGovernor() : WorldScaleGovernor(Limits{}) {}
    explicit WorldScaleGovernor(const Limits& limits);

    // One drawn frame took `seconds` since the drawn frame before it; true when the scale
    // changed.
    bool FrameDrawn(double seconds);
    float scale() const { return scale_; }
    const Limits& limits() const { return limits_; }

private:
    Limits limits_;
    float scale_;
    double windowSeconds_ = 0.0;
    int windowFrames_ = 0;
    int calmFrames_ = 0;
};

}  // namespace engine
