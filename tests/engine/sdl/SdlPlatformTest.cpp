// The platform of the desktop window on a real SDL window (the offscreen driver): what the game
// reads when a person uses the mouse, the keys and the window.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/sdl/KeyTilt.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Writes down what the app's lifecycle told the scene, in order.
class LifecycleProbe : public Component {
public:
    // Holds the calls in the order they came, so a test that compares the whole list also catches
    // a missing, repeated or misplaced call.
    std::vector<std::string> calls;

protected:
    void OnApplicationFocus(bool focused) override {
        calls.push_back(focused ? "focus" : "no focus");
    }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

// Puts an Engine on an SdlPlatform on a real window, then feeds it by pushing SDL events and
// running frames. A pushed event has no effect until Frame() or PumpEvents() takes it from SDL's
// queue.
class SdlPlatformTest : public ::testing::Test {
protected:
    // The order matters: the platform is built on the window, and the engine then takes the
    // platform over. If the window cannot be made, the ASSERT leaves here early, the test body is
    // skipped and TearDown() still runs, on null pointers.
    void SetUp() override {
        std::string error;
        window_ = SdlWindow::Create({}, log_, error);
        ASSERT_NE(window_, nullptr) << error;
        SdlPlatform::Options options;
        // With a fixed step the tests can count time in frames: 30 frames are half a second,
        // however fast the machine runs them.
        options.fixedFrameTime = 1.0 / 60.0;
        auto platform = std::make_unique<SdlPlatform>(*window_, options);
        // Taken before the move below, which empties the unique_ptr. The pointer is good for as
        // long as engine_ lives.
        platform_ = platform.get();
        EngineConfig config;
        config.echoLog = false;
        config.dataFolder = data_.path();
        engine_ = std::make_unique<Engine>(config, std::move(platform));
        probe_ = &engine_->scene().CreateObject("probe").AddComponent<LifecycleProbe>();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events
    }
    void TearDown() override {
        // The engine goes first because it owns the platform, which was built on the window.
        engine_.reset();
        window_.reset();
    }

    // Runs one whole frame and returns a reference into the engine's input, not a copy. Check what
    // it shows before calling Frame() again.
    const InputSnapshot& Frame() {
        engine_->RunFrame();
        return engine_->input().snapshot();
    }

    // SDL copies the event into its queue, so passing a local is fine. It returns 1 when the event
    // was queued and 0 when a filter dropped it, so anything but 1 fails the test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // Motion and button events are different members of the SDL_Event union, so the position has
    // to go into the one that matches the type. Coordinates are window points counted from the top
    // left.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window_->id();
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = window_->id();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        Push(event);
    }
    // Fills in just the key symbol; the scan code, the modifiers and the repeat count stay zero.
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window_->id();
        event.key.keysym.sym = key;
        Push(event);
    }
    void Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window_->id();
        event.window.event = what;
        Push(event);
    }

    // Members are destroyed in reverse order, so the log and the data folder outlive the window
    // and the engine that use them.
    Log log_;
    TempFolder data_;
    std::unique_ptr<SdlWindow> window_;
    // Not owned: engine_ holds the platform. The same goes for probe_, which lives in the engine's
    // scene.
    SdlPlatform* platform_ = nullptr;
    std::unique_ptr<Engine> engine_;
    LifecycleProbe* probe_ = nullptr;
};

TEST_F(SdlPlatformTest, TheGameReadsAPhoneScreenOfTheWindowsPixels) {
    const InputSnapshot& frame = Frame();
    EXPECT_EQ(frame.screenWidth, 540);
    EXPECT_EQ(frame.screenHeight, 960);
    EXPECT_EQ(frame.dpi, SdlPlatform::kDefaultDpi);
    EXPECT_TRUE(IsTouchPlatform(frame.platform));                 // the mouse takes the touch path
    EXPECT_EQ(frame.acceleration, glm::vec3(0.0f, 0.0f, -1.0f));  // lying flat
    EXPECT_EQ(frame.touchCount, 0u);
}

TEST_F(SdlPlatformTest, TheMouseIsAFingerOnThePictureOnly) {
    // Twice as wide as the phone: bars of 270 pixels on either side of the picture.
    SDL_SetWindowSize(window_->handle(), 1080, 960);
    // The size was changed through the raw SDL handle, so the wrapper is refreshed before the
    // clicks below are mapped.
    window_->Refresh();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 500);  // on the left bar
    Mouse(SDL_MOUSEBUTTONUP, 100, 500);
    EXPECT_EQ(Frame().touchCount, 0u);
    // A second frame, in case the press on the bar turned up as a touch one frame late.
    EXPECT_EQ(Frame().touchCount, 0u);

    // The picture starts at x = 270, so 370 becomes 100. The game counts y from the bottom, so 160
    // becomes 959 - 160 = 799.
    Mouse(SDL_MOUSEBUTTONDOWN, 370, 160);
    const InputSnapshot& down = Frame();
    ASSERT_EQ(down.touchCount, 1u);
    EXPECT_EQ(down.touches[0].position, glm::vec2(100.0f, 799.0f));
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(down.pointer.down);
    Mouse(SDL_MOUSEMOTION, 10, 160);  // dragged onto the bar: held at the picture's edge
    const InputSnapshot& moved = Frame();
    EXPECT_EQ(moved.touches[0].position, glm::vec2(0.0f, 799.0f));
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    Mouse(SDL_MOUSEBUTTONUP, 10, 160);
    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Ended);
    // Ended is shown for one frame, and then the touch is gone.
    EXPECT_EQ(Frame().touchCount, 0u);
}

TEST_F(SdlPlatformTest, ATouchScreenGivesFingersOfItsOwnAndItsMouseEchoIsIgnored) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 42;
    // Finger positions are fractions of the window: 0.5 of 540 is x = 270, and 0.25 of 960 is 240
    // from the top, which is 959 - 240 = 719 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.windowID = window_->id();
    // SDL marks the mouse events it makes out of touches with this id. The echo is at the finger's
    // own place, so counting it would show as a second touch.
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    echo.button.x = 270;
    echo.button.y = 240;
    Push(echo);
    const InputSnapshot& frame = Frame();
    ASSERT_EQ(frame.touchCount, 1u);
    EXPECT_EQ(frame.touches[0].position, glm::vec2(270.0f, 719.0f));
}

TEST_F(SdlPlatformTest, ArrowKeysAndADTiltThePhoneWhileHeld) {
    struct Case {
        SDL_Keycode key;
        float sign;
    };
    // Both keys share one platform, so the second case relies on the first having ended exactly
    // level.
    for (const Case c : {Case{SDLK_LEFT, -1.0f}, Case{SDLK_d, 1.0f}}) {
        Key(SDL_KEYDOWN, c.key);
        float tilt = 0.0f;
        for (int i = 0; i < 30; ++i) {
            tilt = Frame().acceleration.x;
        }
        // Half a second at 60 frames a second, easing in.
        const float wanted = KeyTilt::kFullTiltG * (1.0f - std::exp(-0.5f / 0.12f));
        // After 0.5 seconds the easing has covered 1 - e^(-0.5/0.12), about 98.4 percent of the
        // full tilt. The sign tells left from right.
        EXPECT_NEAR(tilt, c.sign * wanted, 1e-4f);
        Key(SDL_KEYUP, c.key);
        for (int i = 0; i < 120; ++i) {
            tilt = Frame().acceleration.x;
        }
        // Exactly zero, not nearly: easing alone would still leave about 6e-8 of the tilt after
        // these two seconds, so the value has to snap to level.
        EXPECT_EQ(tilt, 0.0f);
    }
}

TEST_F(SdlPlatformTest, SpaceShakesForTwoFramesAndTheBackKeysAreEscape) {
    Key(SDL_KEYDOWN, SDLK_SPACE);
    // The key is up again before any frame runs, so the shake is counted in frames and does not
    // depend on the key being held.
    Key(SDL_KEYUP, SDLK_SPACE);
    EXPECT_EQ(Frame().acceleration.x, SdlPlatform::kShakeG);
    EXPECT_EQ(Frame().acceleration.x, SdlPlatform::kShakeG);
    EXPECT_EQ(Frame().acceleration.x, 0.0f);

    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        Key(SDL_KEYDOWN, key);
        // keysDown marks just the frame of the press, while GetKey() and keysHeld follow the key
        // until it is released.
        EXPECT_TRUE(Frame().keysDown.test(KeyCode::Escape));
        EXPECT_FALSE(Frame().keysDown.test(KeyCode::Escape));  // once, however long it is held
        EXPECT_TRUE(engine_->input().GetKey(KeyCode::Escape));
        Key(SDL_KEYUP, key);
        EXPECT_FALSE(Frame().keysHeld.test(KeyCode::Escape));
    }
}

TEST_F(SdlPlatformTest, KeysHaveTheGamesCodes) {
    EXPECT_EQ(SdlPlatform::KeyCodeOf(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(SdlPlatform::KeyCodeOf(SDLK_BACKSPACE), KeyCode::Escape);
    EXPECT_EQ(SdlPlatform::KeyCodeOf(SDLK_AC_BACK), KeyCode::Escape);
    EXPECT_EQ(SdlPlatform::KeyCodeOf(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(SdlPlatform::KeyCodeOf(SDLK_BACKQUOTE), KeyCode::BackQuote);
    EXPECT_EQ(SdlPlatform::KeyCodeOf(SDLK_a), 'a');
    // A key the game has no code for gives 0.
    EXPECT_EQ(SdlPlatform::KeyCodeOf(SDLK_F5), 0);
}

TEST_F(SdlPlatformTest, AnAccelerometerReadingIsTheDevicesAndTheKeysTiltIt) {
    SDL_Event reading{};
    reading.type = SDL_SENSORUPDATE;
    reading.sensor.which = -1;
    // Tipped to the right: the force holding it up pushes to the left.
    reading.sensor.data[0] = -0.5f * SDL_STANDARD_GRAVITY;
    reading.sensor.data[2] = SDL_STANDARD_GRAVITY;
    Push(reading);
    const glm::vec3 read = Frame().acceleration;
    EXPECT_NEAR(read.x, 0.5f, 1e-6f);
    EXPECT_NEAR(read.z, -1.0f, 1e-6f);
    Key(SDL_KEYDOWN, SDLK_RIGHT);
    // The key's tilt is added to the reading, so the first frame of easing already lifts x above
    // 0.5.
    EXPECT_GT(Frame().acceleration.x, 0.5f);
}

TEST_F(SdlPlatformTest, LosingFocusIsAPhoneAppLosingItAndLetsGoOfEverything) {
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 200);
    Key(SDL_KEYDOWN, SDLK_LEFT);
    // A frame has to see the press and the key first, or losing the focus would have no touch to
    // cancel and no key to let go.
    Frame();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);  // said twice, told once
    const InputSnapshot& frame = Frame();
    ASSERT_EQ(frame.touchCount, 1u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Canceled);
    EXPECT_FALSE(frame.keysHeld.test(KeyCode::LeftArrow));
    // The tilt drops to level at once here, without the easing that follows a normal key release.
    EXPECT_EQ(frame.acceleration.x, 0.0f);
    EXPECT_FALSE(platform_->focused());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{"no focus", "focus"}));
}

TEST_F(SdlPlatformTest, MinimisingGoesToTheBackgroundAndRestoringComesBack) {
    Window(SDL_WINDOWEVENT_MINIMIZED);
    engine_->platform().PumpEvents(*engine_);
    EXPECT_TRUE(platform_->inBackground());
    // Minimising alone gives both calls, the focus before the pause. On the way back the order is
    // mirrored, and the focus waits for its own event.
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{"no focus", "pause"}));
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine_->platform().PumpEvents(*engine_);
    EXPECT_FALSE(platform_->inBackground());
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{"no focus", "pause", "resume", "focus"}));
}

TEST_F(SdlPlatformTest, ClosingTheWindowAsksToQuit) {
    Frame();
    EXPECT_FALSE(platform_->quitRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(platform_->quitRequested());
}

TEST(SdlPlatformClock, FramesTakeRealTimeButAStallCountsAsATenthOfASecond) {
    Log log;
    std::string error;
    auto window = SdlWindow::Create({}, log, error);
    ASSERT_NE(window, nullptr) << error;
    // Empty options set no fixed frame time, so FrameTime() measures the real clock.
    SdlPlatform platform(*window, {});
    EXPECT_DOUBLE_EQ(platform.FrameTime(), 1.0 / 60.0);  // the first frame has no before
    SDL_Delay(20);
    const double frame = platform.FrameTime();
    // A little under the 20 milliseconds slept, to leave room for the rounding of the clocks.
    EXPECT_GE(frame, 0.019);
    EXPECT_LT(frame, SdlPlatform::kMaxFrameTime);
    SDL_Delay(250);
    // 250 milliseconds is well over the cap, so the cap itself comes back and the game does not
    // leap ahead after a stall.
    EXPECT_DOUBLE_EQ(platform.FrameTime(), SdlPlatform::kMaxFrameTime);
}

}  // namespace
}  // namespace engine
