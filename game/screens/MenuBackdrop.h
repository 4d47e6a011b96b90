#pragma once

#include <array>
#include <string_view>

#include <glm/ext/vector_int2.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}  // namespace engine

namespace Trickfield {

// The ring behind the splash and the home menu: a still picture of Drovan and Ombry in the ring,
// drawn ahead of time for each screen shape. It shows the picture made for the shape nearest the
// screen's and scales it to cover the whole screen, centred, without stretching it. It looks
// again only when the screen's size changes, so a still menu stays still.
class MenuBackdrop : public engine::Component {
public:
    struct Shape {
        std::string_view picture;  // resource path of the picture
        float aspect;              // its width over its height
    };
    // The pictures the picture tool draws (UI/Backdrop_<Shape>), narrowest first.
    static constexpr std::array<Shape, 3> kShapes{{
        {"UI/Backdrop_TallPhone", 9.0f / 19.5f},
        {"UI/Backdrop_Phone", 9.0f / 16.0f},
        {"UI/Backdrop_Tablet", 3.0f / 4.0f},
    }};

    engine::Image* image = nullptr;

    // The picture for a screen of this size: the shape whose aspect is nearest.
    static const Shape& ShapeFor(glm::ivec2 screen);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Fit();

    glm::ivec2 fittedTo_{0};
    const Shape* shown_ = nullptr;
};

}  // namespace Trickfield
