#include "engine/platform/web/WebInput.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kPhoneCssDpi = 160.0f;
constexpr float kDesktopCssDpi = 96.0f;
// Metres per second squared below which a reading is no reading.
constexpr double kNoReading = 0.01;

// Guards the key bitsets, whose test, set and reset throw on an index outside their range.
bool Tracked(int keyCode) {
    return keyCode > KeyCode::None && keyCode < KeyCode::Count;
}

// Keys by their physical place (KeyboardEvent.code), so letters and the console's back-quote key
// do not move with the keyboard layout.
int KeyCodeOfCode(std::string_view code) {
    struct Named {
        std::string_view code;
        int keyCode;
    };
    static constexpr Named kNamed[] = {
        {"Escape", KeyCode::Escape},         {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},          {"NumpadEnter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
        {"Backquote", KeyCode::BackQuote},   {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},   {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
    };
    for (const Named& named : kNamed) {
        if (named.code == code) {
            return named.keyCode;
        }
    }
    // The exact length keeps longer names that begin with "Key" out. "KeyQ" gives 'q', since
    // letters use their lower-case character as key code.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3] - 'A' + 'a';
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    return KeyCode::None;
}

// A ratio the browser did not give (0, or not a number) counts as one device pixel per CSS pixel.
float SaneRatio(float devicePixelRatio) {
    // NaN fails the first comparison and infinity the second, so both end up as 1.
    return devicePixelRatio > 0.0f && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0f;
}

int ToPixelCount(float css, float ratio) {
    // A 411.4 pixel wide canvas at ratio 2.625 is 1079.9 and rounds to 1080. At least one pixel is
    // kept for an empty or negative size.
    return std::max(1, static_cast<int>(std::lround(std::max(css, 0.0f) * ratio)));
}

}  // namespace

float WebInput::EstimateDpi(float devicePixelRatio, bool touchScreen) {
    // A phone at ratio 3 gives 480, a desktop screen at ratio 1 gives 96.
    return (touchScreen ? kPhoneCssDpi : kDesktopCssDpi) * SaneRatio(devicePixelRatio);
}

int WebInput::KeyCodeOf(std::string_view key, std::string_view code) {
    if (const int byCode = KeyCodeOfCode(code); byCode != KeyCode::None) {
        return byCode;
    }
    // Some keyboards (on-screen ones especially) report no code: the key's own name then.
    if (const int byName = KeyCodeOfCode(key); byName != KeyCode::None) {
        return byName;
    }
    if (key == " ") {
        return KeyCode::Space;
    }
    // Only single-byte names get here, so an accented letter in UTF-8 has no code. Capitals are
    // folded to match the codes that physical keys give.
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'A' && c <= 'Z') {
            return c - 'A' + 'a';
        }
        if (c > ' ' && c < 127) {
            return c;
        }
    }
    return KeyCode::None;
}

glm::ivec2 WebInput::SetViewport(const WebViewport& viewport) {
    viewport_ = viewport;
    // The cleaned ratio is stored over the browser's, because ToPixels falls back on it when a CSS
    // side is zero.
    viewport_.devicePixelRatio = SaneRatio(viewport.devicePixelRatio);
    pixels_ = {ToPixelCount(viewport.cssWidth, viewport_.devicePixelRatio),
               ToPixelCount(viewport.cssHeight, viewport_.devicePixelRatio)};
    dpi_ = EstimateDpi(viewport_.devicePixelRatio, viewport.touchScreen);
    return pixels_;
}

glm::vec2 WebInput::ToPixels(glm::vec2 css) const {
    // Scaled by the canvas's own pixels per CSS pixel, which rounding makes slightly different
    // from the ratio itself.
    const float scaleX = viewport_.cssWidth > 0.0f
                             ? static_cast<float>(pixels_.x) / viewport_.cssWidth
                             : viewport_.devicePixelRatio;
    const float scaleY = viewport_.cssHeight > 0.0f
                             ? static_cast<float>(pixels_.y) / viewport_.cssHeight
                             : viewport_.devicePixelRatio;
    // On a 360x640 canvas at ratio 2, the CSS point (90, 160) becomes (180, 1280 - 320) = (180,
    // 960).
    return {css.x * scaleX, static_cast<float>(pixels_.y) - css.y * scaleY};
}

void WebInput::TouchStart(long identifier, glm::vec2 css) {
    fingers_.Down(identifier, ToPixels(css));
}

void WebInput::TouchMove(long identifier, glm::vec2 css) {
    fingers_.Move(identifier, ToPixels(css));
}

void WebInput::TouchEnd(long identifier, glm::vec2 css) {
    fingers_.Up(identifier, ToPixels(css));
}

void WebInput::TouchCancel(long identifier) {
    fingers_.Cancel(identifier);
}

void WebInput::MouseDown(glm::vec2 css) {
    fingers_.Down(FingerTracker::kMouse, ToPixels(css));
}

void WebInput::MouseMove(glm::vec2 css) {
    fingers_.Move(FingerTracker::kMouse, ToPixels(css));
}

void WebInput::MouseUp(glm::vec2 css) {
    fingers_.Up(FingerTracker::kMouse, ToPixels(css));
}

bool WebInput::KeyDown(int keyCode) {
    if (!Tracked(keyCode)) {
        return false;
    }
    const auto bit = static_cast<std::size_t>(keyCode);
    // The browser repeats a held key; the game sees only the first press.
    if (!keysHeld_.test(bit)) {
        keysDown_.set(bit);
        // Tied to the first press, so holding Space does not prolong the shake.
        if (keyCode == KeyCode::Space) {
            shakeFramesLeft_ = kKeyShakeFrames;
        }
    }
    keysHeld_.set(bit);
    return true;
}

void WebInput::KeyUp(int keyCode) {
    if (Tracked(keyCode)) {
        keysHeld_.reset(static_cast<std::size_t>(keyCode));
    }
}

void WebInput::Back() {
    // Sets only the pressed bit, since no release follows a back gesture; the next Poll clears it.
    keysDown_.set(static_cast<std::size_t>(KeyCode::Escape));
}

void WebInput::Motion(glm::dvec3 acceleration) {
    if (!std::isfinite(acceleration.x) || !std::isfinite(acceleration.y) ||
        !std::isfinite(acceleration.z)) {
        return;  // a browser without the sensor reports nothing usable
    }
    // Nothing at all, not even gravity, is what some browsers report where no sensor is.
    if (glm::length(acceleration) < kNoReading) {
        return;
    }
    // The browser reports the force that holds the device up (a phone lying face up reads +g on
    // z); the engine's reading is gravity itself (-1 on z), in g.
    sensor_ = glm::vec3(-acceleration / kGravity);
}

void WebInput::ReleaseAll() {
    fingers_.CancelAll();
    keysHeld_.reset();
    shakeFramesLeft_ = 0;
}

// Each call without a sensor uses up one shake frame, so it must run once per Poll. A press of
// Space gives z = -1 - 3 = -4 for two frames; both arrows held together cancel out.
glm::vec3 WebInput::Acceleration() {
    if (sensor_) {
        return *sensor_;
    }
    glm::vec3 reading{0.0f, 0.0f, -1.0f};
    if (keysHeld_.test(static_cast<std::size_t>(KeyCode::LeftArrow))) {
        reading.x -= kKeyTilt;
    }
    if (keysHeld_.test(static_cast<std::size_t>(KeyCode::RightArrow))) {
        reading.x += kKeyTilt;
    }
    if (shakeFramesLeft_ > 0) {
        --shakeFramesLeft_;
        reading.z -= kKeyShake;
    }
    return reading;
}

void WebInput::Poll(InputSnapshot& snapshot) {
    fingers_.Poll(snapshot);
    snapshot.keysDown = keysDown_;
    snapshot.keysHeld = keysHeld_;
    keysDown_.reset();
    snapshot.acceleration = Acceleration();
    snapshot.screenWidth = pixels_.x;
    snapshot.screenHeight = pixels_.y;
    snapshot.dpi = dpi_;
    snapshot.platform = RuntimePlatform::WebGL;
}

}  // namespace engine
