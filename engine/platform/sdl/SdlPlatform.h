#pragma once

#include <bitset>
#include <chrono>
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/api/Platform.h"
#include "engine/platform/fingers/FingerTracker.h"
#include "engine/platform/sdl/KeyTilt.h"

union SDL_Event;

namespace engine {

class SdlWindow;

// The desktop as a phone: SDL's events for the window become a phone's input, focus and
// lifecycle.
//
// - The mouse's left button is one finger; a touch screen's fingers are fingers of their own.
//   Presses on the black bars around the picture touch nothing; a finger dragged off the picture
//   stays on its edge.
// - Keys stand in for the sensors: Left/Right (and A/D) tilt the device while held and it eases
//   back to level when they are let go; Space is a shake. Escape and Backspace are the back key.
//   F11 switches full screen. An accelerometer reading SDL delivers (a tablet's sensor, or a
//   script's tilt) is the device's reading; the keys tilt it further.
// - Losing focus is a phone app losing focus; minimising it is going to the background, which
//   also pauses the app (and stops its frames); coming back reverses both.
// - Every frame takes the real time since the one before, at most kMaxFrameTime, so a frame that
//   stalled does not move the game on by the whole stall. Frames come no faster than a little
//   above the display's refresh rate, vsync or not. A fixed frame time (scripts, tests) replaces
//   both.
class SdlPlatform : public Platform {
public:
    static constexpr double kMaxFrameTime = 0.1;
    // The most frames a second, as a share of the display's refresh rate.
    static constexpr double kPaceAboveRefresh = 1.1;
    // The density a desktop display is taken to have when it does not say.
    static constexpr float kDefaultDpi = 96.0f;
    // A shake: a sideways jolt of this many g for this many frames.
    static constexpr float kShakeG = 3.0f;
    static constexpr int kShakeFrames = 2;

    struct Options {
        // The screen's dots per inch as the game reads them (the display's, or a phone's).
        float dpi = kDefaultDpi;
        std::optional<double> fixedFrameTime;
        // A phone's notch and home bar to try, in game pixels from each edge; a desktop has none.
        ScreenInsets safeArea;
    };

    SdlPlatform(SdlWindow& window, Options options);
    ~SdlPlatform() override;

    void PumpEvents(Engine& engine) override;
    void PollInput(InputSnapshot& snapshot) override;
    double FrameTime() override;
    void EndFrame() override;
    bool quitRequested() const override { return quit_; }

    // Minimised: the app is in the background and runs no frames until it is restored.
    bool inBackground() const { return background_; }
    bool focused() const { return focused_; }
    // Waits up to `milliseconds` for the window's next event (while in the background).
    void WaitForEvent(int milliseconds);

    // The engine's key code for an SDL key, 0 for keys the game does not know.
    static int KeyCodeOf(std::int32_t sdlKey);

private:
    void Handle(const SDL_Event& event, Engine& engine);
    void HandleWindowEvent(const SDL_Event& event, Engine& engine);
    void HandleKey(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void SetFocus(bool focused, Engine& engine);
    void SetBackground(bool background, Engine& engine);
    void LetGo();
    void UpdateTiltKeys();

    SdlWindow& window_;
    Options options_;
    FingerTracker fingers_;
    KeyTilt tilt_;
    // The keys between polls: down since the last poll, and down now.
    std::bitset<KeyCode::Count> keysDown_;
    std::bitset<KeyCode::Count> keysHeld_;
    glm::vec3 sensor_{0.0f, 0.0f, -1.0f};
    int shakeFrames_ = 0;
    bool quit_ = false;
    bool focused_ = true;
    bool background_ = false;
    bool mouseOnPicture_ = false;
    double lastFrameTime_ = 1.0 / 60.0;
    std::optional<std::chrono::steady_clock::time_point> frameStart_;
    std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine
