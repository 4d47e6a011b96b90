#pragma once

#include <bitset>
#include <optional>
#include <string_view>

#include <glm/ext/vector_double3.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/fingers/FingerTracker.h"

namespace engine {

// The page's canvas as the browser describes it: its size in CSS pixels, the device pixels per
// CSS pixel, and whether the main pointer is a finger (a phone or tablet) rather than a mouse.
struct WebViewport {
    float cssWidth = 0.0f;
    float cssHeight = 0.0f;
    float devicePixelRatio = 1.0f;
    bool touchScreen = false;
};

// Turns what the browser reports (touches, the mouse, keys, device motion, the back button) into
// the engine's input snapshot, one frame at a time. Browser events arrive between frames in any
// number; each frame sees every finger once with a proper phase, so a tap that begins and ends
// between two frames still shows as Began in one frame and Ended in the next.
//
// Positions come in CSS pixels from the canvas's top-left corner and leave as canvas pixels
// (CSS pixels times the pixel ratio) with the origin bottom-left and y up. The mouse is one more
// finger while its button is down, as on the desktop. Without a motion sensor (a desktop
// browser, or a phone whose owner refused the sensor) the arrow keys tilt and Space shakes.
class WebInput {
public:
    // Standard gravity, which the browser's readings (metres per second squared) are divided by.
    static constexpr double kGravity = 9.80665;
    // The sideways reading, in g, while an arrow key is held (about 3 degrees of tilt).
    static constexpr float kKeyTilt = 0.05f;
    // Space: a jolt along the screen's axis, strong enough for any shake threshold up to 3 g,
    // without pushing the balance sideways; it lasts this many frames.
    static constexpr float kKeyShake = 3.0f;
    static constexpr int kKeyShakeFrames = 2;

    // Dots per inch for the gesture thresholds. Browsers do not tell the screen's real density,
    // but a CSS pixel is about 1/160 inch on phones and tablets (their layouts are made for
    // that) and 1/96 inch on desktop screens.
    static float EstimateDpi(float devicePixelRatio, bool touchScreen);
    // The engine's key code for a KeyboardEvent's `key` and `code`; KeyCode::None when the key
    // has no code here.
    static int KeyCodeOf(std::string_view key, std::string_view code);

    // The canvas was sized (or the page first shown). Returns the canvas size in device pixels.
    glm::ivec2 SetViewport(const WebViewport& viewport);
    glm::ivec2 pixelSize() const { return pixels_; }
    float dpi() const { return dpi_; }

    void TouchStart(long identifier, glm::vec2 css);
    void TouchMove(long identifier, glm::vec2 css);
    void TouchEnd(long identifier, glm::vec2 css);
    void TouchCancel(long identifier);

    void MouseDown(glm::vec2 css);
    void MouseMove(glm::vec2 css);
    void MouseUp(glm::vec2 css);

    // Returns whether the key is one the game uses (the page then keeps it from the browser).
    bool KeyDown(int keyCode);
    void KeyUp(int keyCode);
    // The browser's back button or gesture: the back key (Escape) for one frame.
    void Back();

    // accelerationIncludingGravity, in metres per second squared, in the device's own axes.
    void Motion(glm::dvec3 acceleration);
    bool hasMotionSensor() const { return sensor_.has_value(); }

    // The page lost focus or was hidden: every finger is cancelled and every key let go, since
    // their ends will not be seen.
    void ReleaseAll();

    // Fills this frame's snapshot and starts the next frame.
    void Poll(InputSnapshot& snapshot);

private:
    glm::vec2 ToPixels(glm::vec2 css) const;
    glm::vec3 Acceleration();

    WebViewport viewport_;
    glm::ivec2 pixels_{0};
    float dpi_ = 96.0f;
    FingerTracker fingers_;
    std::bitset<KeyCode::Count> keysDown_;
    std::bitset<KeyCode::Count> keysHeld_;
    std::optional<glm::vec3> sensor_;  // the last reading, in the engine's convention
    int shakeFramesLeft_ = 0;
};

}  // namespace engine
