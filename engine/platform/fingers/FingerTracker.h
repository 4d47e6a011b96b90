#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSnapshot.h"

namespace engine {

// Turns presses, moves and releases (the mouse, a touch screen's fingers, the headless gesture
// driver's strokes) into the touches of a phone, frame by frame: each finger has a small id (the
// lowest free one), a phase and a per-frame delta, and the primary pointer follows the finger
// that landed on an empty screen until it comes up.
//
// An event takes effect as it arrives, unless the finger already went down or came up in this
// frame: a finger goes down and comes up in different frames even when both came between two
// frames (a quick click), because the recogniser must see it on the glass at least once. Such an
// event, and every later one of the same source, waits for the next frame, in the order they came.
class FingerTracker {
public:
    // Which finger: the mouse, or a touch screen's own finger ids (any number but kMouse).
    using Source = std::int64_t;
    static constexpr Source kMouse = -1;
    // What Down returns when no finger went down now.
    static constexpr int kNoFinger = -1;

    FingerTracker();

    // Positions are game screen pixels, origin bottom-left.
    // Returns the finger's id; kNoFinger when the press waits for the next frame (the same
    // source came up in this one) or the screen already holds as many fingers as a device reports.
    // A press of a finger that is down already (its release was lost) moves it.
    int Down(Source source, glm::vec2 position);
    void Move(Source source, glm::vec2 position);
    void Up(Source source, glm::vec2 position);
    // Comes up where it was last.
    void Up(Source source);
    // The finger leaves without completing its gesture.
    void Cancel(Source source);
    // Every finger is cancelled (the window lost focus); what was waiting for the next frame
    // happened before the loss and is dropped.
    void CancelAll();

    // Writes this frame's touches and primary pointer into the snapshot.
    void Write(InputSnapshot& snapshot) const;
    // The next frame: ended fingers are gone, the others stand still until they move again, and
    // what waited is applied.
    void NextFrame();
    void Poll(InputSnapshot& snapshot) {
        Write(snapshot);
        NextFrame();
    }

    // Fingers on the glass, and those that came up in this frame.
    std::size_t fingerCount() const { return fingers_.size(); }
    // The source of the finger with this id, while it is counted above.
    std::optional<Source> SourceOf(int fingerId) const;

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct Event {
        Kind kind = Kind::Move;
        Source source = kMouse;
        std::optional<glm::vec2> position;
    };
    // Began, Ended and Canceled are this frame's; Stationary stands for any finger that went
    // down in an earlier frame (whether it moved is told by its position against frameStart).
    struct Finger {
        Source source = kMouse;
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 frameStart{0.0f};
        TouchPhase phase = TouchPhase::Began;
    };

    void Submit(const Event& event);
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& event);
    bool Press(const Event& event);
    bool MoveTo(Finger& finger, glm::vec2 position);
    bool Lift(Finger& finger, const Event& event);
    Finger* Find(Source source);
    int FreeId() const;
    void Settle();

    std::vector<Event> waiting_;
    std::vector<Event> replay_;
    std::vector<Source> held_;  // sources whose later events wait for the next frame
    std::vector<Finger> fingers_;
    Source primary_ = kMouse;
    bool hasPrimary_ = false;
    Pointer pointer_;
};

}  // namespace engine
