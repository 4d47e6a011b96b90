#include "engine/render/gles/AdaptiveWorldScale.h"

#include "engine/render/FrameRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool DrawsWorld(const DrawList& list) {
    for (const DrawView& view : list.views) {
        if (view.drawsWorld) {
            return true;
        }
    }
    return false;
}
}  // namespace

float AdaptiveWorldScale::CappedScale(float devicePixelRatio, float maxDensity) {
    if (!(devicePixelRatio > maxDensity) || !(maxDensity > 0.0f)) {
        return 1.0f;
    }
    return maxDensity / devicePixelRatio;
}

AdaptiveWorldScale::AdaptiveWorldScale(const Time& time, const FrameRenderer& frames,
                                       GlesRenderer& renderer,
                                       const WorldScaleGovernor::Limits& limits)
    : time_(time), frames_(frames), renderer_(renderer), governor_(limits) {
    renderer_.SetWorldScale(governor_.scale());
}

void AdaptiveWorldScale::EndOfFrame() {
    // This frame's time ran from the start of the one before: it tells how long drawing takes
    // only when that one was drawn.
    if (lastDrawn_ && governor_.FrameDrawn(time_.unscaledDeltaTime())) {
        renderer_.SetWorldScale(governor_.scale());
    }
    // A frame without the world (a menu) costs what it costs at any scale of the world.
    lastDrawn_ = frames_.submittedThisFrame() && DrawsWorld(frames_.drawList());
}

}  // namespace engine
