#pragma once

#include <array>
#include <bitset>
#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The platforms the game can run on; touch devices sample gestures from touches, the others from
// the mouse.
enum class RuntimePlatform { Android, IPhone, LinuxPlayer, WebGL };

bool IsTouchPlatform(RuntimePlatform platform);

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The primary pointer: the mouse's left button, or the first touch on touch screens.
struct Pointer {
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // was released this frame
    glm::vec2 position{0.0f};
};

// How far the screen's safe area (clear of a notch, rounded corners, the status bar and the home
// bar) lies inside each edge of the screen, in pixels.
struct ScreenInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

// Everything the platform tells the game about input in one frame. Fixed-size storage keeps the
// per-frame copy free of allocations.
struct InputSnapshot {
    static constexpr std::size_t kMaxTouches = 10;

    std::array<Touch, kMaxTouches> touches{};
    std::size_t touchCount = 0;
    Pointer pointer;
    std::bitset<KeyCode::Count> keysDown;       // went down this frame
    std::bitset<KeyCode::Count> keysHeld;       // are down now
    glm::vec3 acceleration{0.0f, 0.0f, -1.0f};  // in g; a phone lying flat reads -1 on z
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 440.0f;
    ScreenInsets safeArea;  // none unless the platform knows of some
    RuntimePlatform platform = RuntimePlatform::Android;
};

}  // namespace engine
