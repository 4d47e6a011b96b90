#pragma once

#include "engine/scene/Component.h"
#include "game/world/ColourRamp.h"

namespace engine {
class AnimationController;
class Image;
}  // namespace engine

namespace Trickfield {

// The input-time indicator's animation: a ring that empties clockwise over `duration` seconds
// of game time from the moment it is shown, times its controller's playback speed (the
// performance sets the speed to 1 / input time, so a one-second sweep lasts the whole input
// time), turning from calm to urgent as it empties.
class FillSweep : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::AnimationController* controller = nullptr;
    float duration = 1.0f;
    ColourRamp* colours = nullptr;  // optional: coloured by the part of the time used

    // The part of the sweep done, 0..1.
    float progress() const { return progress_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();
    float progress_ = 0.0f;
};

}  // namespace Trickfield
