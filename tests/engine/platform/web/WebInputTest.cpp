/*
 * Checks how browser events become the input snapshot the game reads once per frame. Events go
 * into WebInput between frames, and Poll then writes touches, pointer, keys, acceleration and
 * screen size into the snapshot. Browser positions are CSS pixels from the top left, while the
 * snapshot has canvas pixels from the bottom left, so the conversion depends on the viewport set
 * beforehand. Most tests use a phone with three canvas pixels to a CSS pixel and 2532 of them in
 * height, where (10, 10) becomes (30, 2502).
 */
#include "engine/platform/web/WebInput.h"

#include <cmath>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using engine::InputSnapshot;
namespace KeyCode = engine::KeyCode;
using engine::TouchPhase;
using engine::WebInput;
using engine::WebViewport;

// A phone in portrait: 390 x 844 CSS pixels at three device pixels each.
constexpr WebViewport kPhone{390.0f, 844.0f, 3.0f, true};

class WebInputTest : public ::testing::Test {
protected:
    // Set before any event arrives, because positions are scaled and flipped with the viewport's
    // size and ratio.
    WebInputTest() { input.SetViewport(kPhone); }

    // Each call uses up one frame: phases move on and one-frame flags such as keysDown expire. The
    // result is returned and also stays in the member, so a test can check one field on the call
    // and the rest afterwards without polling again.
    InputSnapshot Frame() {
        input.Poll(snapshot);
        return snapshot;
    }

    WebInput input;
    InputSnapshot snapshot;
};

TEST(WebInputViewport, CanvasPixelsAndDensityFollowThePixelRatio) {
    struct Case {
        WebViewport viewport;
        int width;
        int height;
        float dpi;
    };
    // Sizes are multiplied by the ratio and rounded: 100.5 * 1.5 = 150.75 gives 151. The density
    // is the ratio times 160, or times 96 where the last field is false, so the phone gets 3 * 160
    // = 480. A ratio of zero or NaN counts as 1, and a side is never less than one pixel.
    const Case cases[] = {
        {kPhone, 1170, 2532, 480.0f},
        {{800.0f, 600.0f, 1.0f, false}, 800, 600, 96.0f},
        {{100.5f, 200.0f, 1.5f, true}, 151, 300, 240.0f},
        {{320.0f, 480.0f, 0.0f, true}, 320, 480, 160.0f},  // a browser that gave no ratio
        {{320.0f, 480.0f, std::numeric_limits<float>::quiet_NaN(), false}, 320, 480, 96.0f},
        {{0.0f, 0.0f, 2.0f, true}, 1, 1, 320.0f},  // a canvas not laid out yet
    };
    for (const Case& c : cases) {
        // A new input for each case, so no size or density carries over from the one before.
        WebInput input;
        const glm::ivec2 pixels = input.SetViewport(c.viewport);
        InputSnapshot snapshot;
        input.Poll(snapshot);
        EXPECT_EQ(pixels, glm::ivec2(c.width, c.height));
        EXPECT_EQ(snapshot.screenWidth, c.width);
        EXPECT_EQ(snapshot.screenHeight, c.height);
        EXPECT_FLOAT_EQ(snapshot.dpi, c.dpi);
        EXPECT_EQ(snapshot.platform, engine::RuntimePlatform::WebGL);
    }
}

TEST_F(WebInputTest, TouchesArriveInCanvasPixelsWithTheOriginBottomLeft) {
    input.TouchStart(7, {0.0f, 0.0f});
    input.TouchStart(8, {390.0f, 844.0f});
    input.TouchStart(9, {100.0f, 200.0f});
    Frame();
    ASSERT_EQ(snapshot.touchCount, 3u);
    EXPECT_EQ(snapshot.touches[0].position, glm::vec2(0.0f, 2532.0f));
    EXPECT_EQ(snapshot.touches[1].position, glm::vec2(1170.0f, 0.0f));
    // 100 * 3 = 300 across, and 2532 - 200 * 3 = 1932 up from the bottom.
    EXPECT_EQ(snapshot.touches[2].position, glm::vec2(300.0f, 1932.0f));
}

TEST_F(WebInputTest, EachFrameSeesEveryFingerOnceWithItsPhase) {
    input.TouchStart(42, {100.0f, 100.0f});
    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(snapshot.touches[0].deltaPosition, glm::vec2(0.0f));

    input.TouchMove(42, {110.0f, 90.0f});
    input.TouchMove(42, {120.0f, 80.0f});  // two moves between frames: one Moved, the whole way
    Frame();
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Moved);
    // The finger went 20 CSS pixels right and 20 up, each worth three canvas pixels. The browser's
    // y shrinks on the way up, but the snapshot's grows, so both parts are positive.
    EXPECT_EQ(snapshot.touches[0].deltaPosition, glm::vec2(60.0f, 60.0f));

    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(snapshot.touches[0].deltaPosition, glm::vec2(0.0f));

    input.TouchEnd(42, {120.0f, 80.0f});
    Frame();
    // A lifted finger is still listed in the frame that reports its end, and is gone only in the
    // next.
    ASSERT_EQ(snapshot.touchCount, 1u);
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Frame().touchCount, 0u);
}

TEST_F(WebInputTest, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    input.TouchStart(1, {50.0f, 50.0f});
    input.TouchEnd(1, {50.0f, 50.0f});
    // Both events are already in, but the release waits for the next frame; otherwise the game
    // would never see the finger down.
    Frame();
    ASSERT_EQ(snapshot.touchCount, 1u);
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(snapshot.pointer.down);
    EXPECT_TRUE(snapshot.pointer.held);
    Frame();
    ASSERT_EQ(snapshot.touchCount, 1u);
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(snapshot.pointer.up);
    EXPECT_FALSE(snapshot.pointer.held);
    EXPECT_EQ(Frame().touchCount, 0u);
}

// A double click quicker than a frame is two taps of one finger, one frame after another, not two
// fingers at once; each shows where it went down and where it came up.
TEST_F(WebInputTest, TwoClicksBetweenTwoFramesAreTwoTapsInTurn) {
    input.MouseDown({10.0f, 10.0f});
    input.MouseUp({20.0f, 10.0f});
    input.MouseDown({30.0f, 10.0f});
    input.MouseUp({40.0f, 10.0f});
    struct Seen {
        TouchPhase phase;
        float x;
    };
    // The CSS positions 10, 20, 30 and 40 times three. Each waiting press or release has to keep
    // its own position, or the first tap would already show where the last one ended.
    const Seen wanted[] = {{TouchPhase::Began, 30.0f},
                           {TouchPhase::Ended, 60.0f},
                           {TouchPhase::Began, 90.0f},
                           {TouchPhase::Ended, 120.0f}};
    for (const Seen& seen : wanted) {
        Frame();
        ASSERT_EQ(snapshot.touchCount, 1u);
        EXPECT_EQ(snapshot.touches[0].fingerId, 0);
        EXPECT_EQ(snapshot.touches[0].phase, seen.phase);
        EXPECT_EQ(snapshot.touches[0].position.x, seen.x);
        EXPECT_EQ(snapshot.pointer.down, seen.phase == TouchPhase::Began);
        EXPECT_EQ(snapshot.pointer.up, seen.phase == TouchPhase::Ended);
    }
    EXPECT_EQ(Frame().touchCount, 0u);
}

TEST_F(WebInputTest, FingerIdsAreTheLowestFreeAndThePointerIsTheFirstFingerDown) {
    input.TouchStart(100, {10.0f, 10.0f});
    input.TouchStart(200, {20.0f, 20.0f});
    Frame();
    EXPECT_EQ(snapshot.touches[0].fingerId, 0);
    EXPECT_EQ(snapshot.touches[1].fingerId, 1);
    // The pointer follows the first finger: 10 * 3 = 30 and 2532 - 30 = 2502.
    EXPECT_EQ(snapshot.pointer.position, glm::vec2(30.0f, 2502.0f));

    input.TouchEnd(100, {10.0f, 10.0f});
    input.TouchMove(200, {25.0f, 20.0f});
    Frame();
    // The pointer ends with its own finger and does not pass to the second one, which is still
    // down.
    EXPECT_TRUE(snapshot.pointer.up);
    input.TouchStart(300, {30.0f, 30.0f});  // lands while the second finger is still down
    Frame();
    ASSERT_EQ(snapshot.touchCount, 2u);
    // The array is not ordered by id: the finger already down comes first and the new one is added
    // behind it, so a finger must be followed by its fingerId and not by its index.
    EXPECT_EQ(snapshot.touches[0].fingerId, 1);
    EXPECT_EQ(snapshot.touches[1].fingerId, 0);  // the freed id comes back
    EXPECT_EQ(snapshot.touches[1].phase, TouchPhase::Began);
    // Only a finger that lands on an empty screen becomes the pointer.
    EXPECT_FALSE(snapshot.pointer.held);
    EXPECT_FALSE(snapshot.pointer.down);

    input.TouchEnd(200, {25.0f, 20.0f});
    input.TouchEnd(300, {30.0f, 30.0f});
    // The first frame reports both ends and the second clears them. Only then is the screen empty,
    // so that the next finger can become the pointer.
    Frame();
    Frame();
    input.TouchStart(400, {40.0f, 40.0f});
    Frame();
    EXPECT_TRUE(snapshot.pointer.down);
    EXPECT_EQ(snapshot.touches[0].fingerId, 0);
}

TEST_F(WebInputTest, FingersBeyondWhatASnapshotHoldsAreIgnoredUntilTheyEnd) {
    // More fingers than a snapshot has room for; the last ids, 11 among them, find no place.
    for (long id = 0; id < 12; ++id) {
        input.TouchStart(id, {static_cast<float>(id), 0.0f});
    }
    EXPECT_EQ(Frame().touchCount, InputSnapshot::kMaxTouches);
    input.TouchEnd(11, {0.0f, 0.0f});  // never tracked: nothing to end
    input.TouchMove(11, {5.0f, 5.0f});
    Frame();
    EXPECT_EQ(snapshot.touchCount, InputSnapshot::kMaxTouches);
    for (std::size_t i = 0; i < snapshot.touchCount; ++i) {
        // The stray move and end of finger 11 must not reach any finger that is tracked.
        EXPECT_EQ(snapshot.touches[i].phase, TouchPhase::Stationary);
    }
}

TEST_F(WebInputTest, ACancelledTouchEndsAsCancelled) {
    input.TouchStart(3, {10.0f, 10.0f});
    Frame();
    input.TouchCancel(3);
    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Canceled);
    // A cancel releases the pointer just as a normal end does, so code that waits for up is not
    // left hanging.
    EXPECT_TRUE(snapshot.pointer.up);
    EXPECT_EQ(Frame().touchCount, 0u);
}

TEST_F(WebInputTest, TheMouseIsAFingerWhileItsButtonIsDown) {
    // Moving the mouse with no button pressed creates no finger.
    input.MouseMove({10.0f, 10.0f});
    EXPECT_EQ(Frame().touchCount, 0u);
    input.MouseDown({10.0f, 10.0f});
    Frame();
    ASSERT_EQ(snapshot.touchCount, 1u);
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(snapshot.pointer.down);
    input.MouseMove({20.0f, 10.0f});
    Frame();
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(snapshot.pointer.position, glm::vec2(60.0f, 2502.0f));
    input.MouseUp({20.0f, 10.0f});
    Frame();
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(snapshot.pointer.up);
}

TEST_F(WebInputTest, AKeyGoesDownOnceHoweverOftenTheBrowserRepeatsIt) {
    EXPECT_TRUE(input.KeyDown(KeyCode::Escape));
    // A second press before the frame is polled; it must neither cancel the first nor add another.
    input.KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(snapshot.keysDown.test(KeyCode::Escape));
    EXPECT_TRUE(snapshot.keysHeld.test(KeyCode::Escape));
    input.KeyDown(KeyCode::Escape);  // auto-repeat
    Frame();
    // keysDown marks only the frame in which the key went down. The repeat arrives while the key
    // is held, so it starts no new press.
    EXPECT_FALSE(snapshot.keysDown.test(KeyCode::Escape));
    EXPECT_TRUE(snapshot.keysHeld.test(KeyCode::Escape));
    input.KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(snapshot.keysHeld.test(KeyCode::Escape));
    // None and Count stand for no key; the false result tells the caller that the press was not
    // taken.
    EXPECT_FALSE(input.KeyDown(KeyCode::None));
    EXPECT_FALSE(input.KeyDown(KeyCode::Count));
}

TEST_F(WebInputTest, TheBrowsersBackIsTheBackKeyForOneFrame) {
    input.Back();
    Frame();
    EXPECT_TRUE(snapshot.keysDown.test(KeyCode::Escape));
    // No release follows a back action, so the key is never marked as held; otherwise it would
    // stay down for good.
    EXPECT_FALSE(snapshot.keysHeld.test(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(snapshot.keysDown.test(KeyCode::Escape));
}

TEST(WebInputKeys, KeyCodesComeFromThePhysicalKeyThenTheKeysName) {
    struct Case {
        std::string_view key;
        std::string_view code;
        int keyCode;
    };
    // The physical code decides when there is one, so "q" in the A place gives 'a'. Without a code
    // the key's name is used, with letters in lower case: "X" gives 'x'. Names that match nothing,
    // such as F5 or one of several bytes, give None.
    const Case cases[] = {
        {"Escape", "Escape", KeyCode::Escape},
        {" ", "Space", KeyCode::Space},
        {"ArrowLeft", "ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", "ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", "ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", "ArrowDown", KeyCode::DownArrow},
        {"Enter", "NumpadEnter", KeyCode::Return},
        {"`", "Backquote", KeyCode::BackQuote},
        {"a", "KeyA", 'a'},
        {"q", "KeyA", 'a'},  // a French keyboard: the key in the A place
        {"7", "Digit7", '7'},
        {"Escape", "", KeyCode::Escape},  // an on-screen keyboard that gives no code
        {" ", "", KeyCode::Space},
        {"X", "", 'x'},
        {"F5", "F5", KeyCode::None},
        {"Unidentified", "", KeyCode::None},
        {"\xc3\xa9", "", KeyCode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebInput::KeyCodeOf(c.key, c.code), c.keyCode) << c.key << " / " << c.code;
    }
}

TEST_F(WebInputTest, TheSensorReadsInGWithGravityPointingDown) {
    struct Case {
        glm::dvec3 browser;
        glm::vec3 engine;
    };
    // Readings arrive in m/s² and are divided by 9.80665 and negated: 4.903325 becomes -0.5 and
    // 8.5 becomes -0.8667.
    const Case cases[] = {
        {{0.0, 0.0, 9.80665}, {0.0f, 0.0f, -1.0f}},       // lying face up
        {{0.0, 9.80665, 0.0}, {0.0f, -1.0f, 0.0f}},       // held upright
        {{4.903325, 0.0, 8.5}, {-0.5f, 0.0f, -0.8667f}},  // turned to the left
    };
    for (const Case& c : cases) {
        input.Motion(c.browser);
        Frame();
        EXPECT_NEAR(snapshot.acceleration.x, c.engine.x, 1e-4f);
        EXPECT_NEAR(snapshot.acceleration.y, c.engine.y, 1e-4f);
        EXPECT_NEAR(snapshot.acceleration.z, c.engine.z, 1e-4f);
    }
    EXPECT_TRUE(input.hasMotionSensor());

    // Once the sensor speaks, the keys no longer tilt; an unusable reading changes nothing.
    input.KeyDown(KeyCode::LeftArrow);
    // One NaN component discards the whole reading, so the last case above, with x at -0.5, stays
    // in force. The left arrow held down does not change it either.
    input.Motion({std::nan(""), 0.0, 0.0});
    Frame();
    EXPECT_NEAR(snapshot.acceleration.x, -0.5f, 1e-4f);
}

TEST_F(WebInputTest, WithoutASensorArrowKeysTiltAndSpaceShakes) {
    EXPECT_FALSE(input.hasMotionSensor());
    input.Motion({std::nan(""), std::nan(""), std::nan("")});  // a desktop's empty reading
    // A real sensor at rest still measures gravity, so a reading of all zeros does not count as
    // one and the keys stay in charge.
    input.Motion({0.0, 0.0, 0.0});                             // another browser's
    EXPECT_FALSE(input.hasMotionSensor());
    // Without a sensor the device counts as lying face up, with 1 g pointing into the screen.
    EXPECT_EQ(Frame().acceleration, glm::vec3(0.0f, 0.0f, -1.0f));

    input.KeyDown(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(Frame().acceleration.x, -WebInput::kKeyTilt);
    input.KeyDown(KeyCode::RightArrow);
    // Both arrows together cancel out, and releasing one leaves the tilt of the other.
    EXPECT_FLOAT_EQ(Frame().acceleration.x, 0.0f);
    input.KeyUp(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(Frame().acceleration.x, WebInput::kKeyTilt);
    input.KeyUp(KeyCode::RightArrow);

    input.KeyDown(KeyCode::Space);
    // A shake lasts a fixed number of polled frames and pushes along z only; z is back at -1 in
    // the frame after, although Space is still held.
    for (int frame = 0; frame < WebInput::kKeyShakeFrames; ++frame) {
        EXPECT_FLOAT_EQ(Frame().acceleration.z, -1.0f - WebInput::kKeyShake);
        EXPECT_FLOAT_EQ(snapshot.acceleration.x, 0.0f);
    }
    EXPECT_FLOAT_EQ(Frame().acceleration.z, -1.0f);
    input.KeyDown(KeyCode::Space);  // still held: the browser's repeat is no new shake
    EXPECT_FLOAT_EQ(Frame().acceleration.z, -1.0f);
}

TEST_F(WebInputTest, LosingThePageCancelsFingersAndLetsGoOfKeys) {
    input.TouchStart(5, {10.0f, 10.0f});
    input.KeyDown(KeyCode::RightArrow);
    Frame();
    input.ReleaseAll();
    Frame();
    ASSERT_EQ(snapshot.touchCount, 1u);
    EXPECT_EQ(snapshot.touches[0].phase, TouchPhase::Canceled);
    EXPECT_FALSE(snapshot.keysHeld.test(KeyCode::RightArrow));
    // The arrow's tilt goes with the key. Without this it would go on for as long as no key-up
    // reached the page.
    EXPECT_FLOAT_EQ(snapshot.acceleration.x, 0.0f);
    // The finger was already reported as cancelled, so its id is unknown by now and no second end
    // may appear.
    input.TouchEnd(5, {10.0f, 10.0f});  // the end the browser sends late changes nothing
    EXPECT_EQ(Frame().touchCount, 0u);
}

}  // namespace
