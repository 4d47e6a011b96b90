#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A picture on a canvas, tinted by `color`; without a sprite it is a plain rectangle of the
// colour, with rounded corners when `cornerRadius` is set. The fill amount shows a part of it
// (0 nothing, 1 the whole picture) in the way `fillMethod` says: a bar growing from the left, or
// a ring that empties clockwise from the top, like a countdown.
class Image : public Component {
public:
    enum class FillMethod { Horizontal, Radial };

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::Horizontal;
    // Nine-slice borders of the sprite that keep their size when it is stretched (left, bottom,
    // right, top, in sprite pixels); all zero stretches the whole picture.
    glm::vec4 sliceBorder{0.0f};
    float cornerRadius = 0.0f;  // canvas units
    // Whether a touch on the picture stops here (a popup's backdrop), as a button's does.
    bool raycastTarget = false;
    // A frame for a picture the game fills in later (a thumbnail, a tutorial page) shows
    // nothing until it has one, rather than a blank rectangle.
    bool hideWithoutSprite = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
