#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSnapshot.h"

namespace engine {

// Turns presses, moves and releases from the window (the mouse, a touch screen's fingers) into
// the touches of a phone, frame by frame: each finger has a small id (the lowest free one), a
// phase and a per-frame delta, and the primary pointer follows the finger that landed on an empty
// screen until it comes up.
//
// Events are kept in the order they came and used when the frame polls. A finger goes down and
// comes up in different frames even when both came between two frames (a quick click), because
// the recogniser must see it on the glass at least once; what remains waits for the next frame.
class FingerTracker {
public:
    // Which finger: the mouse, or a touch screen's own finger ids (any number but kMouse).
    using Source = std::int64_t;
    static constexpr Source kMouse = -1;

    FingerTracker();

    // Positions are game screen pixels, origin bottom-left.
    void Down(Source source, glm::vec2 position);
    void Move(Source source, glm::vec2 position);
    void Up(Source source, glm::vec2 position);
    // Every finger is lifted without completing its gesture (the window lost focus).
    void CancelAll();

    // Writes this frame's touches and primary pointer into the snapshot, then moves on: ended
    // fingers are gone, the others stand still until they move again.
    void Poll(InputSnapshot& snapshot);

    std::size_t fingerCount() const { return fingers_.size(); }

private:
    enum class Kind { Down, Move, Up, CancelAll };
    struct Event {
        Kind kind = Kind::Move;
        Source source = kMouse;
        glm::vec2 position{0.0f};
    };
    struct Finger {
        Source source = kMouse;
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 frameStart{0.0f};
        TouchPhase phase = TouchPhase::Began;
        bool changedThisFrame = false;  // went down or came up in this frame
    };

    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& event);
    Finger* Find(Source source);
    int FreeId() const;
    void Settle();

    std::vector<Event> pending_;
    std::vector<Event> waiting_;
    std::vector<Source> held_;  // sources whose later events wait for the next frame
    std::vector<Finger> fingers_;
    Source primary_ = kMouse;
    bool hasPrimary_ = false;
    Pointer pointer_;
};

}  // namespace engine
