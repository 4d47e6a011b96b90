#pragma once

#include "engine/render/WorldScaleGovernor.h"
#include "engine/runtime/FramePasses.h"

namespace engine {

class Time;
class FrameRenderer;
class GlesRenderer;

// Runs after the frame renderer: feeds the time of each drawn frame that showed the 3D world to
// the governor and hands its render scale to the GLES renderer for the frames that follow.
class AdaptiveWorldScale : public FramePasses {
public:
    // The highest world scale that keeps at most `maxDensity` device pixels per CSS pixel on a
    // screen of `devicePixelRatio` (1 where the screen is no denser than that).
    static float CappedScale(float devicePixelRatio, float maxDensity);

    AdaptiveWorldScale(const Time& time, const FrameRenderer& frames, GlesRenderer& renderer,
                       const WorldScaleGovernor::Limits& limits);

    void EndOfFrame() override;

    const WorldScaleGovernor& governor() const { return governor_; }

private:
    const Time& time_;
    const FrameRenderer& frames_;
    GlesRenderer& renderer_;
    WorldScaleGovernor governor_;
    bool lastDrawn_ = false;
};

}  // namespace engine
