#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/input/InputSnapshot.h"
#include "engine/platform/fingers/FingerTracker.h"

namespace engine {

class Engine;
class HeadlessPlatform;

enum class Turn { Clockwise, CounterClockwise };

// What a finger did during one of the driver's gestures.
struct Stroke {
    int fingerId = -1;
    // The engine's frame count in the frame the finger went down.
    std::int64_t firstFrame = 0;
    // The finger's position in every frame it was on the screen, down frame first; when the
    // finger was lifted, the last entry is the frame it came up.
    std::vector<glm::vec2> positions;
};

// Plays touches and device readings into a headless engine the way a phone delivers them: one
// engine frame per sample, fingers with stable ids and proper phases (Began, Moved or Stationary,
// Ended), per-frame deltas, and the primary pointer following the first finger down. Fingers
// changed with the low-level calls take effect in the next stepped frame. The pointer is the
// finger that landed on an empty screen, until it comes up.
class GestureDriver {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    GestureDriver(Engine& engine, HeadlessPlatform& platform, double frameTime = kFrameTime);

    double frameTime() const { return frameTime_; }
    void SetFrameTime(double seconds) { frameTime_ = seconds; }

    // The device. These hold until changed.
    void SetScreen(int width, int height, float dpi);
    // The screen's safe area, in pixels from each edge.
    void SetSafeArea(const ScreenInsets& insets);
    void SetPlatform(RuntimePlatform platform);
    void SetAcceleration(const glm::vec3& acceleration);
    // With the mouse on, fingers drive only the primary pointer and no touch is reported, as a
    // desktop or browser mouse does.
    void UseMouse(bool mouse) { mouse_ = mouse; }

    // Low level. Down returns the new finger's id (the lowest id not in use), or
    // FingerTracker::kNoFinger when the screen already holds as many fingers as a device reports.
    // A finger lifted in the frame it went down still shows as down in that frame and as lifted
    // in the next.
    int Down(const glm::vec2& position);
    void MoveTo(int fingerId, const glm::vec2& position);
    void Up(int fingerId);
    void Cancel(int fingerId);
    bool IsDown(int fingerId) const;
    std::size_t fingerCount() const { return fingers_.fingerCount(); }

    void Step();
    void Steps(int frames);
    // Raised after every frame the driver steps, once the engine is done with it (the
    // simulator looks at the scene here).
    Event<> stepped;
    // Steps whole frames until at least `seconds` have passed.
    void StepSeconds(double seconds);

    // One sample per frame: the finger goes down on path[0], moves through the rest, and, with
    // `lift`, comes up at the last point in one more frame.
    Stroke Drag(const std::vector<glm::vec2>& path, bool lift = true);
    // A straight stroke at a steady speed.
    Stroke Swipe(const glm::vec2& from, const glm::vec2& to, float pixelsPerSecond,
                 bool lift = true);
    // A circular stroke at a steady speed along the arc, starting at `startDegrees` (0 = right
    // of the centre, counter-clockwise positive as on a screen with y up).
    Stroke Circle(const glm::vec2& centre, float radius, Turn turn, float pixelsPerSecond,
                  float turns = 1.0f, float startDegrees = 0.0f, bool lift = true);
    // Down in one frame, up in the next.
    Stroke Tap(const glm::vec2& at);
    // Down, still for `seconds`, then (with `lift`) up.
    Stroke Hold(const glm::vec2& at, double seconds, bool lift = true);

    // The per-frame samples of the gestures above, for tests that step them by hand.
    std::vector<glm::vec2> SwipePath(const glm::vec2& from, const glm::vec2& to,
                                     float pixelsPerSecond) const;
    std::vector<glm::vec2> CirclePath(const glm::vec2& centre, float radius, Turn turn,
                                      float pixelsPerSecond, float turns = 1.0f,
                                      float startDegrees = 0.0f) const;

private:
    void WriteSnapshot();
    void Settle();
    int FramesFor(float distance, float pixelsPerSecond) const;

    Engine& engine_;
    HeadlessPlatform& platform_;
    double frameTime_;
    bool mouse_ = false;
    FingerTracker fingers_;
    FingerTracker::Source nextSource_ = 0;  // each stroke its own source, so none waits on another
};

}  // namespace engine
