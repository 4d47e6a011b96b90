#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A picture on a canvas, tinted by `color`. The fill amount shows a part of it (a radial or bar
// fill, like a countdown ring): 0 shows nothing, 1 the whole picture.
class Image : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
