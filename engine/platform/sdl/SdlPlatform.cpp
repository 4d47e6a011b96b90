#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"

namespace engine {

SdlPlatform::SdlPlatform(SdlWindow& window, Options options) : window_(window), options_(options) {}

SdlPlatform::~SdlPlatform() = default;

// Escape and Backspace have character codes of their own (27 and 8), so they must be caught before
// the range test at the end. The arrows' SDL codes lie far above 127 and would come out as 0
// there.
int SdlPlatform::KeyCodeOf(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            break;
    }
    // Keys with a character have its code (letters in lower case, as SDL gives them).
    return sdlKey > 0 && sdlKey < 128 ? sdlKey : 0;
}

void SdlPlatform::PumpEvents(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, engine);
    }
}

void SdlPlatform::WaitForEvent(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so the next PumpEvents still handles
    // it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlPlatform::Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetBackground(true, engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetBackground(false, engine);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, engine);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event);
            break;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(event.sensor.which);
            // Readings from an opened sensor of another kind, such as a gyroscope, are skipped. An
            // event whose id matches no open sensor is taken as an accelerometer's.
            if (sensor != nullptr && SDL_SensorGetType(sensor) != SDL_SENSOR_ACCEL) {
                break;
            }
            // SDL reports the force holding the device up, in m/s^2; the game reads gravity's
            // pull in g (a phone lying flat reads -1 on z).
            const float* data = event.sensor.data;
            sensor_ = -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::HandleWindowEvent(const SDL_Event& event, Engine& engine) {
    if (event.window.windowID != window_.id()) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(true, engine);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(false, engine);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetBackground(true, engine);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetBackground(false, engine);
            window_.Refresh();
            window_.PictureLost();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            window_.Refresh();
            window_.PictureLost();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            window_.PictureLost();
            break;
        default:
            break;
    }
}

void SdlPlatform::SetFocus(bool focused, Engine& engine) {
    // The same change can arrive twice, from a window event and from SetBackground; the engine is
    // told once.
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    if (!focused) {
        LetGo();
    }
    engine.SetFocused(focused);
}

void SdlPlatform::SetBackground(bool background, Engine& engine) {
    if (background == background_) {
        return;
    }
    // A phone app going to the background loses focus first, then pauses; coming back it
    // resumes, then has focus again once the window does.
    if (background) {
        SetFocus(false, engine);
        background_ = true;
        engine.SetPaused(true);
    } else {
        background_ = false;
        engine.SetPaused(false);
        frameStart_.reset();  // the time away is not a frame
        if ((SDL_GetWindowFlags(window_.handle()) & SDL_WINDOW_INPUT_FOCUS) != 0) {
            SetFocus(true, engine);
        }
    }
}

// The releases may go to another window, so everything held is let go here. Clearing
// mouseOnPicture_ makes a late button release do nothing. keysDown_ stays, so a press from just
// before still reaches the next poll.
void SdlPlatform::LetGo() {
    fingers_.CancelAll();
    mouseOnPicture_ = false;
    keysHeld_.reset();
    tilt_.Level();
    shakeFrames_ = 0;
}

void SdlPlatform::HandleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.key.repeat != 0) {
        return;  // a held key goes down once
    }
    if (key == SDLK_F11) {
        if (down) {
            window_.SetFullscreen(!window_.fullscreen());
        }
        return;
    }
    if (key == SDLK_SPACE && down) {
        // PollInput counts this down, one per poll. Pressing again during a shake starts the count
        // afresh and does not add to it.
        shakeFrames_ = kShakeFrames;
    }
    const int code = KeyCodeOf(key);
    // Zero marks an unknown key, and the upper bound keeps the index within the bitsets.
    if (code > 0 && code < KeyCode::Count) {
        const auto index = static_cast<std::size_t>(code);
        keysHeld_.set(index, down);
        // A key pressed and released between two polls is no longer in keysHeld_, but keysDown_
        // still reports the press.
        if (down) {
            keysDown_.set(index);
        }
    }
    UpdateTiltKeys();
}

void SdlPlatform::UpdateTiltKeys() {
    const auto held = [this](int code) { return keysHeld_.test(static_cast<std::size_t>(code)); };
    // Either key of a pair is enough, and left and right together cancel out to level.
    tilt_.SetKeys(held(KeyCode::LeftArrow) || held('a'), held(KeyCode::RightArrow) || held('d'));
}

void SdlPlatform::HandleMouse(const SDL_Event& event) {
    // A touch screen's fingers also arrive as mouse events; they are taken as fingers instead.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const GameViewport& viewport = window_.viewport();
    if (event.type == SDL_MOUSEMOTION) {
        // Only a press that began on the picture makes a finger, so plain hovering moves nothing.
        if (mouseOnPicture_) {
            fingers_.Move(FingerTracker::kMouse,
                          viewport.ToGameClamped(glm::vec2(event.motion.x, event.motion.y)));
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const glm::vec2 point(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (const auto onScreen = viewport.ToGame(point)) {
            mouseOnPicture_ = true;
            fingers_.Down(FingerTracker::kMouse, *onScreen);
        }
    } else if (mouseOnPicture_) {
        mouseOnPicture_ = false;
        fingers_.Up(FingerTracker::kMouse, viewport.ToGameClamped(point));
    }
}

void SdlPlatform::HandleFinger(const SDL_Event& event) {
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
        return;  // the mouse, already taken as the mouse
    }
    const GameViewport& viewport = window_.viewport();
    // SDL gives touch positions as shares of the window, 0 to 1, so 0.5 across a window 800 wide
    // becomes 400, the same coordinates the mouse uses.
    const glm::vec2 point =
        glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(viewport.windowSize());
    const FingerTracker::Source source = event.tfinger.fingerId;
    switch (event.type) {
        case SDL_FINGERDOWN:
            if (const auto onScreen = viewport.ToGame(point)) {
                fingers_.Down(source, *onScreen);
            }
            break;
        case SDL_FINGERMOTION:
            // A finger that landed on a bar was never passed to the tracker, which ignores its
            // moves and release.
            fingers_.Move(source, viewport.ToGameClamped(point));
            break;
        default:
            fingers_.Up(source, viewport.ToGameClamped(point));
            break;
    }
}

void SdlPlatform::PollInput(InputSnapshot& snapshot) {
    fingers_.Poll(snapshot);
    snapshot.keysDown = keysDown_;
    snapshot.keysHeld = keysHeld_;
    keysDown_.reset();

    glm::vec3 acceleration = sensor_;
    acceleration.x += tilt_.Advance(lastFrameTime_);
    if (shakeFrames_ > 0) {
        acceleration.x += kShakeG;
        --shakeFrames_;
    }
    snapshot.acceleration = acceleration;
    const glm::ivec2 screen = window_.viewport().gameSize();
    snapshot.screenWidth = screen.x;
    snapshot.screenHeight = screen.y;
    snapshot.dpi = options_.dpi;
    snapshot.safeArea = options_.safeArea;
    // The mouse is a finger, so the gestures take the phone's touch path, circles included.
    snapshot.platform = RuntimePlatform::Android;
}

double SdlPlatform::FrameTime() {
    if (options_.fixedFrameTime) {
        lastFrameTime_ = *options_.fixedFrameTime;
        return lastFrameTime_;
    }
    const auto now = std::chrono::steady_clock::now();
    double seconds = 1.0 / 60.0;  // the first frame, and the first after coming back
    if (frameStart_) {
        seconds = std::chrono::duration<double>(now - *frameStart_).count();
    }
    frameStart_ = now;
    // frameStart_ has already moved to now, so time above the limit is dropped, not owed: a stall
    // of 2 s counts as 0.1 s and the next frame is measured afresh.
    lastFrameTime_ = std::clamp(seconds, 0.0, kMaxFrameTime);
    return lastFrameTime_;
}

void SdlPlatform::EndFrame() {
    const bool shown = window_.Swap();
    if (options_.fixedFrameTime) {
        return;
    }
    // Drivers may accept vsync and not wait (the offscreen one does), so frames are also held to
    // a little above the display's rate: never in the way of a real vsync, and no frames drawn
    // for nobody without one.
    const int rate = window_.refreshRate();
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / (kPaceAboveRefresh * (rate > 0 ? rate : 60))));
    const auto now = std::chrono::steady_clock::now();
    nextFrame_ = nextFrame_ + period < now ? now + period : nextFrame_ + period;
    if (shown) {
        std::this_thread::sleep_until(nextFrame_);
        return;
    }
    // Nothing new was shown, so no vsync held the loop: it rests until the next frame is due,
    // or until the player does something.
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame_ - now);
    if (rest.count() > 0) {
        WaitForEvent(static_cast<int>(rest.count()));
    }
}

}  // namespace engine
