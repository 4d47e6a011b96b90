/*
 * Reads one float from the controller after the frame's updates, blends between the two stops
 * around it and gives the result to each image.
 */
#include "game/world/ColourRamp.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/ui/Image.h"

namespace Trickfield {

engine::Color ColourRamp::ColourAt(float value) const {
    if (stops.empty()) {
        return engine::Color::White();
    }
    // A NaN or an infinity, even a positive one, takes the first colour.
    if (!std::isfinite(value) || value <= stops.front().at) {
        return stops.front().color;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (value <= stops[i].at) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            // With stops at 0 and 10, a value of 4 gives t = 0.4; the comparison keeps a zero span
            // out of the division.
            const float t = b.at > a.at ? (value - a.at) / (b.at - a.at) : 1.0f;
            return {
                a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
        }
    }
    return stops.back().color;
}

void ColourRamp::LateUpdate() {
    if (controller == nullptr) {
        return;
    }
    const engine::Color color = ColourAt(controller->GetFloat(parameter));
    for (engine::Image* image : images) {
        image->color = color;
    }
}

}  // namespace Trickfield
