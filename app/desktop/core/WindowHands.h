#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {
class Button;
class Engine;
class ScrollView;
class SdlPlatform;
class SdlWindow;
}  // namespace engine

namespace desktop {

// A script's hands on the desktop window. Every touch, key and sensor reading is put into SDL's
// event queue as the window's own event would come, and reaches the game through the window's
// platform like a person's: the mouse is the finger, keys are keys, a tilt is an accelerometer
// reading. The gestures have the simulator's shapes and timings (see engine::PlayerDriver), one
// sample per frame, so a script plays the same in the window as headless.
class WindowHands {
public:
    using StepFrame = std::function<void()>;

    WindowHands(engine::Engine& engine, engine::SdlWindow& window, engine::SdlPlatform& platform,
                double frameTime, StepFrame step);

    // Gestures across the middle of the screen (direction: x right, y up).
    void Swipe(glm::vec2 direction);
    void Circle(bool counterClockwise);
    void TapAt(glm::vec2 point);
    void Tap() { TapAt(Centre()); }
    void Hold(double seconds);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    // A tap on the button where the player sees it, or why no finger can reach it.
    std::optional<std::string> TapButton(const engine::Button& button);
    std::optional<glm::vec2> AimAt(const engine::Button& button, std::string& problem);
    std::optional<std::string> Scroll(const engine::ScrollView& view, float dy);

    // Space, held for the frames a shake takes.
    void Shake();
    // Escape, for one frame.
    void Back();
    // A key held for `frames` frames (at least one), then let go.
    void Key(std::int32_t sdlKey, int frames);
    // The device's sideways tilt in g, as its accelerometer would report it, until changed.
    void Tilt(float x);
    // The window gaining or losing the keyboard focus.
    void Focus(bool focused);

private:
    glm::vec2 screen() const;
    glm::vec2 Centre() const { return screen() * 0.5f; }
    int FramesFor(double seconds) const;
    // A finger down on path[0], moved one sample a frame, lifted at the end, one frame after the
    // last lift at the earliest.
    void Stroke(const std::vector<glm::vec2>& path);
    void Mouse(std::uint32_t type, glm::vec2 point);
    void KeyEvent(std::uint32_t type, std::int32_t sdlKey);
    void Push(SDL_Event& event);
    // Hands the queued events to the game now, as the simulator applies them at once.
    void DeliverNow();

    engine::Engine& engine_;
    engine::SdlWindow& window_;
    engine::SdlPlatform& platform_;
    double frameTime_;
    StepFrame step_;
    std::int64_t liftedInFrame_ = -1;
    glm::ivec2 lastPoint_{0};
};

}  // namespace desktop
