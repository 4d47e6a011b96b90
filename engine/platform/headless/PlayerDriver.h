#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/headless/GestureDriver.h"
#include "engine/ui/FingerAim.h"

namespace engine {

class Button;
class Engine;
class HeadlessPlatform;
class ScrollView;
class SceneObject;

// A player's hands on a headless game, shared by the simulator and the tests: the gestures, the
// device (tilt, shake, the back key, focus) and the UI, all played as a phone would deliver them.
// Gestures have one size everywhere, in shares of the screen's shorter side, so they pass every
// threshold of the recogniser on any screen the game supports. Buttons are tapped like a finger
// taps them: at their centre on the screen, through the pointer dispatch, and only when the tap
// would reach them. A lifted finger stays off the glass for at least one frame before the next
// one lands, as no hand is quicker than a frame, so the recogniser sees the screen empty between
// two gestures.
class PlayerDriver {
public:
    static constexpr float kSwipeShare = 0.4f;
    static constexpr double kSwipeSeconds = 10.0 / 60.0;
    static constexpr float kCircleShare = 0.3f;
    static constexpr double kCircleSeconds = 40.0 / 60.0;
    static constexpr float kShakeG = 3.0f;
    static constexpr int kShakeFrames = 2;
    static constexpr double kDragSeconds = 0.3;
    // How long `Scroll` rests the finger before lifting it, longer than a fling looks back.
    static constexpr double kScrollRestSeconds = 0.15;

    PlayerDriver(Engine& engine, HeadlessPlatform& platform,
                 double frameTime = GestureDriver::kFrameTime);

    GestureDriver& gestures() { return gestures_; }
    Engine& engine() { return engine_; }

    // The device. These hold until changed.
    void SetScreen(int width, int height, float dpi);
    glm::vec2 screenSize() const { return screen_; }
    glm::vec2 Centre() const { return screen_ * 0.5f; }
    // The sideways tilt, in g (the phone otherwise lies flat).
    void Tilt(float x);
    float tilt() const { return tilt_; }

    // Time.
    void Step() { gestures_.Step(); }
    void Steps(int frames) { gestures_.Steps(frames); }
    void StepSeconds(double seconds) { gestures_.StepSeconds(seconds); }

    // Gestures across the middle of the screen (direction: x right, y up; it need not be of
    // unit length, only its direction counts).
    void Swipe(glm::vec2 direction);
    void Circle(bool counterClockwise);
    void Tap() { TapAt(Centre()); }
    void TapAt(const glm::vec2& point);
    void Hold(double seconds);
    // A finger down on `from`, moved steadily to `to` over `seconds`, and lifted there.
    void Drag(const glm::vec2& from, const glm::vec2& to, double seconds = kDragSeconds);
    void Shake();
    void Back();
    void Focus(bool focused);

    // The UI as the player sees it now. The scene may have changed since the last frame was
    // drawn (tests set things up between frames), so the layout is brought up to date first.
    void RefreshLayout();
    // The clickable buttons on, or below, the active objects named `name`, in hierarchy order.
    std::vector<Button*> ButtonsNamed(std::string_view name) const;
    // The object a tap at the point would land on (see PointerDispatch), or null.
    SceneObject* WhatIsAt(const glm::vec2& point);

    // Where a finger would tap the button (the middle of its visible part), or why it cannot.
    using Aim = FingerAim::Aim;
    Aim AimAt(const Button& button);
    // Each button's aim, in order, on one layout of the screen.
    std::vector<Aim> AimAtEach(std::span<const Button* const> buttons);
    // Taps the button through the pointer dispatch; nothing when the tap went to the button,
    // otherwise why no finger could (covered, off screen, clipped, not drawn).
    std::optional<std::string> TapButton(const Button& button);
    // Drags a finger `dy` pixels up (negative: down) from the middle of the scroll view's visible
    // part, resting it before lifting so the list stays where it was left; or why it cannot.
    std::optional<std::string> Scroll(const ScrollView& view, float dy);

private:
    void ApplyAcceleration(float extra);
    // A gesture that puts a finger down and lifts it, one frame after the last lift at the
    // earliest.
    void Stroke(const std::vector<glm::vec2>& path);

    Engine& engine_;
    HeadlessPlatform& platform_;
    GestureDriver gestures_;
    glm::vec2 screen_{1080.0f, 1920.0f};
    float tilt_ = 0.0f;
    std::int64_t liftedInFrame_ = -1;
};

}  // namespace engine
