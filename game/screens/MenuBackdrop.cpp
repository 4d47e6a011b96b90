/*
 * Chooses the picture nearest the screen's shape and sizes its rectangle to cover the canvas.
 * Enabling fits it at once; later updates fit it again only when the screen size differs from the
 * one last fitted. The fit remembers the shape shown as well as the size, so a resize that stays
 * with the same shape moves the rectangle without loading a picture.
 */
#include "game/screens/MenuBackdrop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Trickfield {

const MenuBackdrop::Shape& MenuBackdrop::ShapeFor(glm::ivec2 screen) {
    // Raising both sides to at least 1 keeps the division and the logarithm below defined for an
    // empty screen.
    const float aspect =
        static_cast<float>(std::max(screen.x, 1)) / static_cast<float>(std::max(screen.y, 1));
    // Compared as ratios (in logarithms), so a screen halfway between two shapes in proportion
    // is halfway between them here too.
    const auto distance = [aspect](const Shape& shape) {
        return std::abs(std::log(aspect / shape.aspect));
    };
    return *std::min_element(kShapes.begin(), kShapes.end(), [&](const Shape& a, const Shape& b) {
        return distance(a) < distance(b);
    });
}

void MenuBackdrop::OnEnable() {
    Fit();
}

void MenuBackdrop::LateUpdate() {
    if (glm::ivec2(input().screenWidth(), input().screenHeight()) != fittedTo_) {
        Fit();
    }
}

void MenuBackdrop::Fit() {
    engine::RectTransform* rect = gameObject().rectTransform();
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (image == nullptr || rect == nullptr || canvas == nullptr) {
        return;
    }
    const glm::ivec2 screen{input().screenWidth(), input().screenHeight()};
    // Noted before the size check, so an empty screen is not tried again on each update. With a
    // part missing, the return above leaves the old size and a later update can retry.
    fittedTo_ = screen;
    if (screen.x <= 0 || screen.y <= 0) {
        return;
    }
    const Shape& shape = ShapeFor(screen);
    // Comparing addresses is enough, because ShapeFor returns a reference into the static kShapes.
    if (&shape != shown_) {
        image->sprite = services().resources().Load<engine::Sprite>(
            std::string(shape.picture), engine::Resources::IfMissing::Warn);
        shown_ = &shape;
    }
    // The screen in canvas units, and the picture grown until it covers it both ways.
    const glm::vec2 area = glm::vec2(screen) / canvas->ScaleFor(glm::vec2(screen));
    const float pictureAspect =
        image->sprite != nullptr && image->sprite->height > 0
            ? static_cast<float>(image->sprite->width) / static_cast<float>(image->sprite->height)
            : shape.aspect;
    // For an area of 400 by 800 and a picture aspect of 0.5625, the area is narrower (0.5), so the
    // height stays 800 and the width becomes 450, with 25 units hanging over on each side.
    const glm::vec2 cover = area.x / area.y > pictureAspect
                                ? glm::vec2(area.x, area.x / pictureAspect)
                                : glm::vec2(area.y * pictureAspect, area.y);
    rect->anchorMin = {0.5f, 0.5f};
    rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = cover;
}

}  // namespace Trickfield
