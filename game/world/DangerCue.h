#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class AnimationController;
class Image;
}  // namespace engine

namespace Trickfield {

// A cue beside colour for how close the balance needle is to a fall, for players who cannot tell
// its green from its red: by a float parameter of an animation controller (0 level .. 1 fall),
// the needle's dots grow, and from `squareFrom` on they turn from round to square, the shape of
// the fall marks on the scale.
class DangerCue : public engine::Component {
public:
    engine::AnimationController* controller = nullptr;
    std::string parameter = "Blend";
    std::vector<engine::Image*> images;
    float largest = 1.6f;  // size at a fall, as a share of the dot's own size
    float squareFrom = 0.55f;
    // Corner radius of a square dot, as a share of its size (a round one has half).
    static constexpr float kSquareCorner = 0.12f;

    // Sets the dots for a value of the parameter.
    void Apply(float value);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<float> sizes_;  // each dot's own size, taken on the first frame
};

}  // namespace Trickfield
