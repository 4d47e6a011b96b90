#pragma once

#include <optional>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

namespace engine {

// Where the game's picture sits in a window of any shape, and how the window's points become the
// game's screen pixels. The picture keeps the game's shape (a phone's), as large as fits, centred
// with black bars on the other two sides.
//
// Either the game follows the window (its screen is the picture, pixel for pixel, so it is drawn
// sharp at any size) or it has a screen of its own (a phone tried out at its own pixels and
// density), whose frame is scaled into the picture.
class GameViewport {
public:
    // A rectangle of drawable pixels, origin bottom-left as GL counts.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // `shape`: the game's screen in pixels; with `followWindow` only its proportions count.
    GameViewport(glm::ivec2 shape, bool followWindow);

    // The window's size in its own coordinates (those of mouse events) and in drawable pixels
    // (more on a high-density display).
    void SetWindow(glm::ivec2 windowSize, glm::ivec2 drawableSize);

    // The screen the game lays out on and reads touches in.
    glm::ivec2 gameSize() const { return gameSize_; }
    // Where the frame is drawn in the window.
    const Rect& picture() const { return picture_; }
    glm::ivec2 drawableSize() const { return drawable_; }
    glm::ivec2 windowSize() const { return window_; }
    bool followsWindow() const { return follow_; }

    // A point in window coordinates (origin top-left, y down) on the game's screen (origin
    // bottom-left, y up); nothing when it lies on a bar.
    std::optional<glm::vec2> ToGame(glm::vec2 windowPoint) const;
    // The same, kept on the screen's edge: where a finger dragged off the picture is.
    glm::vec2 ToGameClamped(glm::vec2 windowPoint) const;
    // A game pixel in window coordinates.
    glm::vec2 ToWindow(glm::vec2 gamePoint) const;

private:
    // Game pixels per drawable pixel.
    glm::vec2 PictureScale() const;
    // A window point in drawable pixels from the bottom-left corner.
    glm::vec2 Drawn(glm::vec2 windowPoint) const;

    glm::ivec2 shape_;
    bool follow_;
    glm::ivec2 window_{0};
    glm::ivec2 drawable_{0};
    glm::ivec2 gameSize_;
    Rect picture_;
};

}  // namespace engine
