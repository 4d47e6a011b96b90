/*
 * Plays scripted gestures and device readings into a headless engine, one engine frame per sample.
 * A gesture becomes a path of points, and Drag walks it by changing the finger tracker and calling
 * Step after each change. Step copies the tracker's touches into the platform's coming snapshot,
 * runs the engine on it and moves the tracker on. The device setters write straight into that same
 * snapshot, so they need no tracker.
 */
#include "engine/platform/headless/GestureDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"

namespace engine {

GestureDriver::GestureDriver(Engine& engine, HeadlessPlatform& platform, double frameTime)
    : engine_(engine), platform_(platform), frameTime_(frameTime) {}

void GestureDriver::SetSafeArea(const ScreenInsets& insets) {
    platform_.next().safeArea = insets;
}

void GestureDriver::SetScreen(int width, int height, float dpi) {
    platform_.next().screenWidth = width;
    platform_.next().screenHeight = height;
    platform_.next().dpi = dpi;
}

void GestureDriver::SetPlatform(RuntimePlatform platform) {
    platform_.next().platform = platform;
}

void GestureDriver::SetAcceleration(const glm::vec3& acceleration) {
    platform_.next().acceleration = acceleration;
}

int GestureDriver::Down(const glm::vec2& position) {
    return fingers_.Down(nextSource_++, position);
}

void GestureDriver::MoveTo(int fingerId, const glm::vec2& position) {
    // An id with no finger behind it gives no source, so the call does nothing. Ids are reused, so
    // one kept after its finger is gone may name a newer finger.
    if (const auto source = fingers_.SourceOf(fingerId)) {
        fingers_.Move(*source, position);
    }
}

void GestureDriver::Up(int fingerId) {
    if (const auto source = fingers_.SourceOf(fingerId)) {
        fingers_.Up(*source);
    }
}

void GestureDriver::Cancel(int fingerId) {
    if (const auto source = fingers_.SourceOf(fingerId)) {
        fingers_.Cancel(*source);
    }
}

// Still true between Up and the end of the next Step, because the tracker counts a finger through
// the frame it comes up in.
bool GestureDriver::IsDown(int fingerId) const {
    return fingers_.SourceOf(fingerId).has_value();
}

void GestureDriver::Step() {
    // Finger calls since the last step changed only the tracker, so the engine would miss them
    // without this write. Settling before the event lets its listeners see the tracker ready for
    // the next frame.
    WriteSnapshot();
    engine_.Step(frameTime_);
    Settle();
    stepped.Raise();
}

void GestureDriver::Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

void GestureDriver::StepSeconds(double seconds) {
    // The small slack absorbs rounding: a quotient of 6.0000000001 gives 6 frames, not 7.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9));
    Steps(std::max(frames, 0));
}

void GestureDriver::WriteSnapshot() {
    InputSnapshot& next = platform_.next();
    fingers_.Write(next);
    if (mouse_) {
        // Cleared after the tracker's write, so the primary pointer it set remains.
        next.touchCount = 0;
    }
}

void GestureDriver::Settle() {
    fingers_.NextFrame();
    // Between the driver's frames the platform keeps what the next frame would see anyway.
    WriteSnapshot();
}

// Never below 1, since the paths divide by the result. At 60 frames a second, 600 pixels at 1200
// pixels per second take 0.5 seconds, so 30 frames.
int GestureDriver::FramesFor(float distance, float pixelsPerSecond) const {
    if (pixelsPerSecond <= 0.0f) {
        return 1;
    }
    const double seconds = static_cast<double>(distance) / static_cast<double>(pixelsPerSecond);
    return std::max(1, static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9)));
}

std::vector<glm::vec2> GestureDriver::SwipePath(const glm::vec2& from, const glm::vec2& to,
                                                float pixelsPerSecond) const {
    const int frames = FramesFor(glm::distance(from, to), pixelsPerSecond);
    std::vector<glm::vec2> path;
    path.reserve(static_cast<std::size_t>(frames) + 1);
    // Both ends are included, so 30 frames give 31 points.
    for (int k = 0; k <= frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        path.push_back(from + (to - from) * f);
    }
    return path;
}

std::vector<glm::vec2> GestureDriver::CirclePath(const glm::vec2& centre, float radius, Turn turn,
                                                 float pixelsPerSecond, float turns,
                                                 float startDegrees) const {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // With y up, angles grow counter-clockwise, so a clockwise sweep is negative.
    const float sweep = kTwoPi * turns * (turn == Turn::Clockwise ? -1.0f : 1.0f);
    const float start = startDegrees * std::numbers::pi_v<float> / 180.0f;
    const int frames = FramesFor(std::fabs(sweep) * radius, pixelsPerSecond);
    std::vector<glm::vec2> path;
    path.reserve(static_cast<std::size_t>(frames) + 1);
    for (int k = 0; k <= frames; ++k) {
        const float angle = start + sweep * static_cast<float>(k) / static_cast<float>(frames);
        path.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return path;
}

Stroke GestureDriver::Drag(const std::vector<glm::vec2>& path, bool lift) {
    Stroke stroke;
    if (path.empty()) {
        return stroke;
    }
    stroke.fingerId = Down(path.front());
    // Read before the step, so the down frame is one ahead of the count.
    stroke.firstFrame = engine_.time().frameCount() + 1;
    stroke.positions.push_back(path.front());
    Step();
    for (std::size_t i = 1; i < path.size(); ++i) {
        MoveTo(stroke.fingerId, path[i]);
        stroke.positions.push_back(path[i]);
        Step();
    }
    if (lift) {
        Up(stroke.fingerId);
        // Up keeps the last position, so the final point is recorded twice.
        stroke.positions.push_back(path.back());
        Step();
    }
    return stroke;
}

Stroke GestureDriver::Swipe(const glm::vec2& from, const glm::vec2& to, float pixelsPerSecond,
                            bool lift) {
    return Drag(SwipePath(from, to, pixelsPerSecond), lift);
}

Stroke GestureDriver::Circle(const glm::vec2& centre, float radius, Turn turn,
                             float pixelsPerSecond, float turns, float startDegrees, bool lift) {
    return Drag(CirclePath(centre, radius, turn, pixelsPerSecond, turns, startDegrees), lift);
}

Stroke GestureDriver::Tap(const glm::vec2& at) {
    return Drag({at}, true);
}

Stroke GestureDriver::Hold(const glm::vec2& at, double seconds, bool lift) {
    // At least one point, as Drag does nothing with an empty path.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9)));
    return Drag(std::vector<glm::vec2>(static_cast<std::size_t>(frames), at), lift);
}

}  // namespace engine
