#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class AnimationController;
class Image;
}  // namespace engine

namespace Trickfield {

// Colours pictures by a float parameter of an animation controller, along colour stops (the
// balance needle: green at level, amber, then red at the fall threshold).
class ColourRamp : public engine::Component {
public:
    struct Stop {
        float at = 0.0f;
        engine::Color color;
    };

    engine::AnimationController* controller = nullptr;
    std::vector<engine::Image*> images;
    std::string parameter = "Blend";
    std::vector<Stop> stops;  // in rising order of `at`

    // The colour at a value of the parameter.
    engine::Color ColourAt(float value) const;

protected:
    void LateUpdate() override;
};

}  // namespace Trickfield
