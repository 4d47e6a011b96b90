/*
 * Plays whole player actions, such as swipes, taps, shakes and scrolls, into a headless engine.
 * Finger actions become a list of points, one per frame, that goes through Stroke to the
 * GestureDriver; tilt and shake set the acceleration, and Back presses a key. Actions aimed at a
 * button or scroll view first ask FingerAim for a point and return its problem text when there is
 * none. Most actions step the engine themselves, while Tilt only changes what later frames read.
 */
#include "engine/platform/headless/PlayerDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// Rounds up to whole frames and never gives less than one, so callers can divide by it. The tiny
// subtraction keeps an exact multiple from gaining a frame through rounding.
int FramesFor(double seconds, double frameTime) {
    return std::max(1, static_cast<int>(std::ceil(seconds / frameTime - 1e-9)));
}

}  // namespace

PlayerDriver::PlayerDriver(Engine& engine, HeadlessPlatform& platform, double frameTime)
    : engine_(engine), platform_(platform), gestures_(engine, platform, frameTime) {
    SetScreen(static_cast<int>(screen_.x), static_cast<int>(screen_.y), 440.0f);
    ApplyAcceleration(0.0f);
}

void PlayerDriver::SetScreen(int width, int height, float dpi) {
    screen_ = {static_cast<float>(width), static_cast<float>(height)};
    gestures_.SetScreen(width, height, dpi);
}

void PlayerDriver::Tilt(float x) {
    tilt_ = x;
    ApplyAcceleration(0.0f);
}

// The extra goes on top of the tilt along x, so a shake keeps the current tilt and passing zero
// restores it.
void PlayerDriver::ApplyAcceleration(float extra) {
    gestures_.SetAcceleration({tilt_ + extra, 0.0f, -1.0f});
}

// Only the signs of the direction count: (3, -0.5) swipes along (1, -1). The stroke is centred on
// the screen, and its speed comes from its own length, so a diagonal takes as long as a straight
// swipe.
void PlayerDriver::Swipe(glm::vec2 direction) {
    if (direction == glm::vec2(0.0f)) {
        return;
    }
    const float shorter = std::min(screen_.x, screen_.y);
    // Diagonals travel as far along each axis as a straight swipe does along its one.
    const glm::vec2 travel = glm::sign(direction) * shorter * kSwipeShare;
    const glm::vec2 from = Centre() - travel * 0.5f;
    Stroke(gestures_.SwipePath(from, from + travel,
                               static_cast<float>(glm::length(travel) / kSwipeSeconds)));
}

void PlayerDriver::Circle(bool counterClockwise) {
    const float radius = std::min(screen_.x, screen_.y) * kCircleShare;
    // Dividing the arc by a fixed time makes the circle last equally long on every screen size.
    const float arc = 2.0f * std::numbers::pi_v<float> * radius;
    Stroke(gestures_.CirclePath(Centre(), radius,
                                counterClockwise ? Turn::CounterClockwise : Turn::Clockwise,
                                static_cast<float>(arc / kCircleSeconds)));
}

void PlayerDriver::TapAt(const glm::vec2& point) {
    Stroke({point});
}

void PlayerDriver::Hold(double seconds) {
    Stroke(std::vector<glm::vec2>(
        static_cast<std::size_t>(FramesFor(seconds, gestures_.frameTime())), Centre()));
}

void PlayerDriver::Drag(const glm::vec2& from, const glm::vec2& to, double seconds) {
    const int frames = FramesFor(seconds, gestures_.frameTime());
    std::vector<glm::vec2> path;
    path.reserve(static_cast<std::size_t>(frames) + 1);
    // Half a second at 60 frames a second gives 30 intervals and 31 points, and the lift takes one
    // more frame.
    for (int k = 0; k <= frames; ++k) {
        path.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
    }
    Stroke(path);
}

void PlayerDriver::Stroke(const std::vector<glm::vec2>& path) {
    // When no frame has run since the last lift, an idle one is stepped first, so two strokes in a
    // row have an empty frame between one finger's lift and the next one's landing.
    if (engine_.time().frameCount() == liftedInFrame_) {
        gestures_.Step();
    }
    gestures_.Drag(path);
    liftedInFrame_ = engine_.time().frameCount();
}

void PlayerDriver::Shake() {
    ApplyAcceleration(kShakeG);
    gestures_.Steps(kShakeFrames);
    // The last step runs at the resting tilt, so the engine has seen the shake end before this
    // returns.
    ApplyAcceleration(0.0f);
    gestures_.Step();
}

void PlayerDriver::Back() {
    platform_.PressKey(KeyCode::Escape);
    gestures_.Step();
    // Released after the step, so the key is held for that frame and gone from the next one.
    platform_.ReleaseKey(KeyCode::Escape);
}

void PlayerDriver::Focus(bool focused) {
    engine_.SetFocused(focused);
}

void PlayerDriver::RefreshLayout() {
    engine_.Service<UILayout>().Compute(engine_.scene(), screen_);
}

std::vector<Button*> PlayerDriver::ButtonsNamed(std::string_view name) const {
    std::vector<Button*> found;
    std::vector<SceneObject*> below;
    for (SceneObject* object : engine_.scene().InHierarchyOrder()) {
        if (object->name() != name) {
            continue;
        }
        below.clear();
        Scene::AppendInHierarchyOrder(*object, true, below);
        for (SceneObject* candidate : below) {
            Button* button = candidate->GetComponent<Button>();
            // Objects sharing the name may be nested, and then both reach the same button; the
            // search keeps it in the list once.
            if (button != nullptr && button->IsClickable() &&
                std::find(found.begin(), found.end(), button) == found.end()) {
                found.push_back(button);
            }
        }
    }
    return found;
}

// Looks at the layout the service holds now; RefreshLayout brings it up to date without stepping a
// frame.
SceneObject* PlayerDriver::WhatIsAt(const glm::vec2& point) {
    return PointerDispatch::Raycast(engine_.Service<UILayout>(), point);
}

PlayerDriver::Aim PlayerDriver::AimAt(const Button& button) {
    return FingerAim::AtButton(engine_, screen_, button);
}

std::vector<PlayerDriver::Aim> PlayerDriver::AimAtEach(std::span<const Button* const> buttons) {
    return FingerAim::AtButtons(engine_, screen_, buttons);
}

// An empty result means the tap was played, not that the button reacted. With a problem, no frame
// is stepped here.
std::optional<std::string> PlayerDriver::TapButton(const Button& button) {
    const Aim aim = AimAt(button);
    if (!aim.point) {
        return aim.problem;
    }
    TapAt(*aim.point);
    return std::nullopt;
}

std::optional<std::string> PlayerDriver::Scroll(const ScrollView& view, float dy) {
    const Aim aim = FingerAim::AtScrollView(engine_, screen_, view);
    if (!aim.point) {
        return aim.problem;
    }
    const glm::vec2 from = *aim.point;
    const glm::vec2 to = from + glm::vec2(0.0f, dy);
    const double frameTime = gestures_.frameTime();
    const int moving = FramesFor(kDragSeconds, frameTime);
    const int resting = FramesFor(kScrollRestSeconds, frameTime);
    std::vector<glm::vec2> path;
    path.reserve(static_cast<std::size_t>(moving + resting) + 1);
    for (int k = 0; k <= moving; ++k) {
        path.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(moving)));
    }
    // These samples repeat the end point, so the finger is Stationary with no delta for the
    // resting frames before it lifts.
    path.insert(path.end(), static_cast<std::size_t>(resting), to);
    Stroke(path);
    return std::nullopt;
}

}  // namespace engine
