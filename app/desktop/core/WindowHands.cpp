/*
 * Plays a script's gestures by pushing made-up SDL events into the queue and running frames
 * between them. Touch gestures build a path of points, one for each frame, and hand it to Stroke,
 * which presses, moves and lifts the mouse. Keys are pushed around the same step_ callback, while
 * a tilt or a change of focus is delivered at once without a frame. Points are in the game's
 * screen, with y up, and become window pixels just before they are sent.
 */
#include "app/desktop/core/WindowHands.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/platform/headless/PlayerDriver.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/FingerAim.h"

namespace desktop {

using engine::PlayerDriver;

// Keeps references, so it must be dropped before the engine and the platform are. The step
// callback has to pump the window's events, or the pushed input would stay in the queue.
WindowHands::WindowHands(engine::Engine& engine, engine::SdlWindow& window,
                         engine::SdlPlatform& platform, double frameTime, StepFrame step)
    : engine_(engine),
      window_(window),
      platform_(platform),
      frameTime_(frameTime),
      step_(std::move(step)) {}

glm::vec2 WindowHands::screen() const {
    return glm::vec2(window_.viewport().gameSize());
}

// At least 1, even for 0 s, so the gestures below can divide by the result.
int WindowHands::FramesFor(double seconds) const {
    return std::max(1, static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9)));
}

// SDL copies the event into its queue, so the caller's local variable may go right after.
void WindowHands::Push(SDL_Event& event) {
    SDL_PushEvent(&event);
}

void WindowHands::DeliverNow() {
    platform_.PumpEvents(engine_);
}

void WindowHands::Mouse(std::uint32_t type, glm::vec2 point) {
    const glm::vec2 at = window_.viewport().ToWindow(point);
    const glm::ivec2 pixel(static_cast<int>(std::lround(at.x)),
                           static_cast<int>(std::lround(at.y)));
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = window_.id();
        event.motion.which = 0;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = pixel.x;
        event.motion.y = pixel.y;
        // SDL reports movement relative to the last position. lastPoint_ is updated on presses and
        // lifts too, so the first move of a stroke is measured from where the finger went down.
        event.motion.xrel = pixel.x - lastPoint_.x;
        event.motion.yrel = pixel.y - lastPoint_.y;
    } else {
        event.button.windowID = window_.id();
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = pixel.x;
        event.button.y = pixel.y;
    }
    lastPoint_ = pixel;
    Push(event);
}

void WindowHands::KeyEvent(std::uint32_t type, std::int32_t sdlKey) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = window_.id();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sdlKey;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    Push(event);
}

// Runs a frame after each event, so that no two samples fall into the same one. A path of n points
// takes n + 1 frames: one for the press, n - 1 for the moves and one for the lift.
void WindowHands::Stroke(const std::vector<glm::vec2>& path) {
    if (path.empty()) {
        return;
    }
    // No frame has run since the last lift. One is put in so that the game sees a frame without a
    // finger between two strokes. The starting value -1 matches no frame count.
    if (engine_.time().frameCount() == liftedInFrame_) {
        step_();
    }
    Mouse(SDL_MOUSEBUTTONDOWN, path.front());
    step_();
    for (std::size_t i = 1; i < path.size(); ++i) {
        Mouse(SDL_MOUSEMOTION, path[i]);
        step_();
    }
    Mouse(SDL_MOUSEBUTTONUP, path.back());
    step_();
    liftedInFrame_ = engine_.time().frameCount();
}

void WindowHands::Swipe(glm::vec2 direction) {
    if (direction == glm::vec2(0.0f)) {
        return;
    }
    const float shorter = std::min(screen().x, screen().y);
    // Diagonals travel as far along each axis as a straight swipe does along its one.
    const glm::vec2 travel = glm::sign(direction) * shorter * PlayerDriver::kSwipeShare;
    const glm::vec2 from = Centre() - travel * 0.5f;
    const int frames = FramesFor(PlayerDriver::kSwipeSeconds);
    std::vector<glm::vec2> path;
    // Counts from 0 to frames inclusive, so the path has both its ends: 6 frames would give 7
    // points.
    for (int k = 0; k <= frames; ++k) {
        path.push_back(from + travel * (static_cast<float>(k) / static_cast<float>(frames)));
    }
    Stroke(path);
}

// Starts to the right of the centre and ends where it began. With y up, a growing angle runs
// counter-clockwise.
void WindowHands::Circle(bool counterClockwise) {
    const float radius = std::min(screen().x, screen().y) * PlayerDriver::kCircleShare;
    const float sweep = 2.0f * std::numbers::pi_v<float> * (counterClockwise ? 1.0f : -1.0f);
    const int frames = FramesFor(PlayerDriver::kCircleSeconds);
    std::vector<glm::vec2> path;
    for (int k = 0; k <= frames; ++k) {
        const float angle = sweep * static_cast<float>(k) / static_cast<float>(frames);
        path.push_back(Centre() + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    Stroke(path);
}

void WindowHands::TapAt(glm::vec2 point) {
    Stroke({point});
}

void WindowHands::Hold(double seconds) {
    // The same point repeated: 1 s at 1/60 s a frame is 60 points, which keeps the finger down for
    // 60 frames before the lift.
    Stroke(std::vector<glm::vec2>(static_cast<std::size_t>(FramesFor(seconds)), Centre()));
}

void WindowHands::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    const int frames = FramesFor(seconds);
    std::vector<glm::vec2> path;
    for (int k = 0; k <= frames; ++k) {
        path.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
    }
    Stroke(path);
}

std::optional<glm::vec2> WindowHands::AimAt(const engine::Button& button, std::string& problem) {
    const engine::FingerAim::Aim aim = engine::FingerAim::AtButton(engine_, screen(), button);
    // Overwritten on success as well, so callers should go by the returned point, not by this
    // text.
    problem = aim.problem;
    return aim.point;
}

std::optional<std::string> WindowHands::TapButton(const engine::Button& button) {
    std::string problem;
    const auto point = AimAt(button, problem);
    if (!point) {
        return problem;
    }
    TapAt(*point);
    return std::nullopt;
}

std::optional<std::string> WindowHands::Scroll(const engine::ScrollView& view, float dy) {
    const engine::FingerAim::Aim aim = engine::FingerAim::AtScrollView(engine_, screen(), view);
    if (!aim.point) {
        return aim.problem;
    }
    // Moved steadily, then rested before lifting so the list stays where it was left.
    const glm::vec2 from = *aim.point;
    const glm::vec2 to = from + glm::vec2(0.0f, dy);
    const int moving = FramesFor(PlayerDriver::kDragSeconds);
    const int resting = FramesFor(PlayerDriver::kScrollRestSeconds);
    std::vector<glm::vec2> path;
    for (int k = 0; k <= moving; ++k) {
        path.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(moving)));
    }
    // The extra copies of the end point give the list frames in which the finger is down but
    // still.
    path.insert(path.end(), static_cast<std::size_t>(resting), to);
    Stroke(path);
    return std::nullopt;
}

void WindowHands::Shake() {
    // The platform jolts the device for kShakeFrames frames from the key's press on.
    KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    step_();
    KeyEvent(SDL_KEYUP, SDLK_SPACE);
    for (int i = 1; i < engine::SdlPlatform::kShakeFrames; ++i) {
        step_();
    }
    // The loop brings the total to kShakeFrames frames, counting the one with the key down; this
    // adds one more, after the jolt has ended.
    step_();
}

void WindowHands::Back() {
    Key(SDLK_ESCAPE, 1);
}

// No frame follows the release: it waits in the queue for the next frame's events. A caller that
// needs the key up must run one more.
void WindowHands::Key(std::int32_t sdlKey, int frames) {
    KeyEvent(SDL_KEYDOWN, sdlKey);
    for (int i = 0; i < std::max(frames, 1); ++i) {
        step_();
    }
    KeyEvent(SDL_KEYUP, sdlKey);
}

void WindowHands::Tilt(float x) {
    // An accelerometer reports the force holding the phone up: lying flat, +1 g out of the
    // screen; tipped to the right, a push to the left.
    SDL_Event event{};
    event.type = SDL_SENSORUPDATE;
    event.sensor.which = -1;
    // Converts g to the m/s² that SDL uses: a tilt of 0.5 gives about -4.9 on x, while z stays at
    // about 9.8.
    event.sensor.data[0] = -x * SDL_STANDARD_GRAVITY;
    event.sensor.data[1] = 0.0f;
    event.sensor.data[2] = SDL_STANDARD_GRAVITY;
    Push(event);
    DeliverNow();
}

// Delivered at once like a tilt, so the game has the change before the script's next command,
// without any game time passing.
void WindowHands::Focus(bool focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_.id();
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
    DeliverNow();
}

}  // namespace desktop
