#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

namespace engine {
class Button;
class Engine;
class ScrollView;
}  // namespace engine

namespace sim {

class Transcript;

// A running game that a script plays: the simulator headless, or the desktop game in its window.
// Time passes in frames the game runs; the player's hands and eyes are the same everywhere, each
// game delivering them its own way (the simulator writes touches straight into the engine, the
// window sends them through its own event queue).
class ScriptedGame {
public:
    virtual ~ScriptedGame() = default;

    virtual engine::Engine& engine() = 0;
    virtual Transcript& transcript() = 0;
    // Writes a line stamped with the current time.
    virtual void Say(const std::string& text) = 0;
    // The game asked to close (or its window was closed).
    virtual bool quitRequested() const = 0;
    // The game's screen in pixels, as touches count them.
    virtual glm::ivec2 screenSize() const = 0;

    // Time.
    virtual void Frames(int count) = 0;
    // Whole frames until at least `seconds` have passed.
    virtual void Seconds(double seconds) = 0;
    // Steps frames until `done` holds (checked before each frame) or `limitSeconds` have passed;
    // whether it held.
    virtual bool RunUntil(const std::function<bool()>& done, double limitSeconds) = 0;

    // The player's hands. Gestures go across the middle of the screen (direction: x right,
    // y up); points are screen pixels from the bottom-left corner.
    virtual void Swipe(glm::vec2 direction) = 0;
    virtual void Circle(bool counterClockwise) = 0;
    virtual void Tap() = 0;
    virtual void TapAt(glm::vec2 point) = 0;
    virtual void Hold(double seconds) = 0;
    virtual void Drag(glm::vec2 from, glm::vec2 to, double seconds) = 0;
    // A finger's tap on the button (announced as "click PATH"), or why no finger could reach it.
    virtual std::optional<std::string> TapButton(const engine::Button& button) = 0;
    // A finger dragging the scroll view's content `dy` pixels up, or why it could not.
    virtual std::optional<std::string> Scroll(const engine::ScrollView& view, float dy) = 0;
    virtual void Shake() = 0;
    // The sideways tilt, in g, until changed.
    virtual void Tilt(float x) = 0;
    virtual void Back() = 0;
    virtual void SetFocus(bool focused) = 0;
    // A paused app gets no frames: until it is resumed, time passes without the game running.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // Ends the running game (settings flushed) and starts it again on the same data folder, as a
    // new process would.
    virtual void Restart() = 0;

    // Writes what the last frame showed as a PNG; the reason when it cannot.
    virtual std::optional<std::string> Screenshot(const std::filesystem::path& file) = 0;
};

}  // namespace sim
