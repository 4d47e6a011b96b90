/*
 * Fits the game's shape into the window's drawable pixels and converts points between the two.
 * SetWindow works out the picture rectangle and game size that the conversions read, so it has to
 * run again whenever the window changes.
 */
#include "engine/platform/sdl/GameViewport.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

GameViewport::GameViewport(glm::ivec2 shape, bool followWindow)
    : shape_(glm::max(shape, glm::ivec2(1))), follow_(followWindow), gameSize_(shape_) {
    SetWindow(shape_, shape_);
}

void GameViewport::SetWindow(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    window_ = glm::max(windowSize, glm::ivec2(1));
    drawable_ = glm::max(drawableSize, glm::ivec2(1));
    // The tighter side decides. A 1080x1920 shape in a 1920x1080 drawable gets a scale of 0.5625,
    // a picture 608 wide (607.5 rounded) and 1080 high, and a left bar of 656.
    const double scale = std::min(static_cast<double>(drawable_.x) / shape_.x,
                                  static_cast<double>(drawable_.y) / shape_.y);
    // The lower bound of 1 keeps a very thin picture from rounding to nothing, which PictureScale
    // would divide by.
    const int width = std::clamp(static_cast<int>(std::lround(shape_.x * scale)), 1, drawable_.x);
    const int height = std::clamp(static_cast<int>(std::lround(shape_.y * scale)), 1, drawable_.y);
    picture_ = {(drawable_.x - width) / 2, (drawable_.y - height) / 2, width, height};
    gameSize_ = follow_ ? glm::ivec2(width, height) : shape_;
}

glm::vec2 GameViewport::PictureScale() const {
    return glm::vec2(gameSize_) / glm::vec2(picture_.width, picture_.height);
}

// Drawable pixels count from the bottom-left; the window's rows from the top. Row r of the window
// (0 at the top) is drawable row height - 1 - r, so whole pixels map to whole pixels both ways.
glm::vec2 GameViewport::ToGameClamped(glm::vec2 windowPoint) const {
    const glm::vec2 game =
        (Drawn(windowPoint) - glm::vec2(picture_.x, picture_.y)) * PictureScale();
    return glm::clamp(game, glm::vec2(0.0f), glm::vec2(gameSize_ - 1));
}

std::optional<glm::vec2> GameViewport::ToGame(glm::vec2 windowPoint) const {
    const glm::vec2 drawn = Drawn(windowPoint);
    // Left and bottom edges belong to the picture, right and top do not: from 656 with width 608,
    // x = 1263 is inside and 1264 is on the bar.
    if (drawn.x < static_cast<float>(picture_.x) || drawn.y < static_cast<float>(picture_.y) ||
        drawn.x >= static_cast<float>(picture_.x + picture_.width) ||
        drawn.y >= static_cast<float>(picture_.y + picture_.height)) {
        return std::nullopt;
    }
    return ToGameClamped(windowPoint);
}

glm::vec2 GameViewport::ToWindow(glm::vec2 gamePoint) const {
    const glm::vec2 drawn = gamePoint / PictureScale() + glm::vec2(picture_.x, picture_.y);
    const glm::vec2 perPoint = glm::vec2(drawable_) / glm::vec2(window_);
    return {drawn.x / perPoint.x, (static_cast<float>(drawable_.y - 1) - drawn.y) / perPoint.y};
}

glm::vec2 GameViewport::Drawn(glm::vec2 windowPoint) const {
    const glm::vec2 perPoint = glm::vec2(drawable_) / glm::vec2(window_);
    return {windowPoint.x * perPoint.x,
            static_cast<float>(drawable_.y - 1) - windowPoint.y * perPoint.y};
}

}  // namespace engine
