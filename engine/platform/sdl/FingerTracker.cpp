/*
 * Queues finger events as they arrive and, once per frame, plays them in order onto a small list
 * of live fingers. The window side only appends to the queue; Poll runs each event through Apply,
 * writes the result into the snapshot and ends with Settle, which turns this frame's changes into
 * the next frame's starting state. An event that Apply refuses goes back into the queue together
 * with the later ones of its source, so one finger's events keep their order while other fingers
 * carry on.
 */
#include "engine/platform/sdl/FingerTracker.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t kExpectedEvents = 64;

bool Lifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

FingerTracker::FingerTracker() {
    // A frame's events fit in these, so a steady frame allocates nothing.
    pending_.reserve(kExpectedEvents);
    // Poll swaps this list with pending_, so both need the room.
    waiting_.reserve(kExpectedEvents);
    held_.reserve(InputSnapshot::kMaxTouches + 1);
    fingers_.reserve(InputSnapshot::kMaxTouches + 1);
}

void FingerTracker::Down(Source source, glm::vec2 position) {
    pending_.push_back({Kind::Down, source, position});
}

void FingerTracker::Move(Source source, glm::vec2 position) {
    pending_.push_back({Kind::Move, source, position});
}

void FingerTracker::Up(Source source, glm::vec2 position) {
    pending_.push_back({Kind::Up, source, position});
}

void FingerTracker::CancelAll() {
    pending_.push_back({Kind::CancelAll, kMouse, {}});
}

FingerTracker::Finger* FingerTracker::Find(Source source) {
    for (Finger& finger : fingers_) {
        if (finger.source == source) {
            return &finger;
        }
    }
    return nullptr;
}

// With ids 0 and 2 taken this gives 1. A finger lifted this frame is still in the list, so its id
// comes free only after Settle.
int FingerTracker::FreeId() const {
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& finger) { return finger.id == id; })) {
        ++id;
    }
    return id;
}

// True means the event is used up, even when it had no effect; false puts it back for the next
// poll.
bool FingerTracker::Apply(const Event& event) {
    if (event.kind == Kind::CancelAll) {
        for (Finger& finger : fingers_) {
            if (!Lifted(finger.phase)) {
                finger.phase = TouchPhase::Canceled;
                finger.changedThisFrame = true;
            }
        }
        if (hasPrimary_) {
            pointer_.held = false;
            pointer_.up = true;
        }
        return true;
    }
    Finger* finger = Find(event.source);
    switch (event.kind) {
        case Kind::Down: {
            if (finger != nullptr) {
                // This also catches a second press in the frame the finger landed; it waits, and
                // in the next frame counts as a move.
                if (finger->changedThisFrame) {
                    return false;  // lifted this frame: down again in the next one
                }
                // A press on a finger already down (a lost release): it only moves.
                return Apply({Kind::Move, event.source, event.position});
            }
            // The dropped press leaves no finger behind, so its later moves and release find
            // nothing and are used up without effect.
            if (fingers_.size() >= InputSnapshot::kMaxTouches) {
                return true;  // a device reports only so many touches
            }
            const bool screenEmpty =
                std::none_of(fingers_.begin(), fingers_.end(),
                             [](const Finger& other) { return !Lifted(other.phase); });
            fingers_.push_back(
                {event.source, FreeId(), event.position, event.position, TouchPhase::Began, true});
            if (!hasPrimary_ && screenEmpty) {
                hasPrimary_ = true;
                primary_ = event.source;
                pointer_.down = true;
                pointer_.held = true;
                pointer_.position = event.position;
            }
            return true;
        }
        case Kind::Move:
            if (finger == nullptr || Lifted(finger->phase)) {
                return finger == nullptr;  // a move after a release waits with it
            }
            if (finger->position != event.position) {
                finger->position = event.position;
                // A finger that moves in its landing frame stays Began, so the recogniser still
                // sees it land; only its position is updated.
                if (finger->phase == TouchPhase::Stationary) {
                    finger->phase = TouchPhase::Moved;
                }
                if (hasPrimary_ && primary_ == event.source) {
                    pointer_.position = event.position;
                }
            }
            return true;
        case Kind::Up:
            if (finger == nullptr) {
                return true;  // a release of nothing (pressed outside the picture)
            }
            // A finger cancelled this frame lands here too: its release waits, finds no finger in
            // the next frame and is dropped.
            if (finger->changedThisFrame) {
                return false;  // went down this frame: up in the next one
            }
            finger->position = event.position;
            finger->phase = TouchPhase::Ended;
            finger->changedThisFrame = true;
            if (hasPrimary_ && primary_ == event.source) {
                pointer_.position = event.position;
                pointer_.held = false;
                pointer_.up = true;
            }
            return true;
        case Kind::CancelAll:
            break;
    }
    return true;
}

void FingerTracker::Poll(InputSnapshot& snapshot) {
    held_.clear();
    waiting_.clear();
    for (const Event& event : pending_) {
        // Once one event of a source waits, its later ones must wait too, or a move could overtake
        // a release. Down, Up, Down of the mouse between two frames takes three polls: the first
        // lands it, the second lifts it, the third lands it again.
        const bool sourceHeld = event.kind != Kind::CancelAll &&
                                std::find(held_.begin(), held_.end(), event.source) != held_.end();
        if (sourceHeld || !Apply(event)) {
            waiting_.push_back(event);
            if (event.kind != Kind::CancelAll && !sourceHeld) {
                held_.push_back(event.source);
            }
        }
    }
    std::swap(pending_, waiting_);

    snapshot.touchCount = 0;
    for (const Finger& finger : fingers_) {
        Touch& touch = snapshot.touches[snapshot.touchCount++];
        touch.fingerId = finger.id;
        touch.position = finger.position;
        // frameStart is where the finger stood at the end of the last frame, so several moves in
        // one frame add up to a single delta.
        touch.deltaPosition = finger.phase == TouchPhase::Began
                                  ? glm::vec2(0.0f)
                                  : finger.position - finger.frameStart;
        touch.phase = finger.phase;
    }
    // The pointer is copied before Settle clears its down and up flags, which last for one
    // snapshot.
    snapshot.pointer = pointer_;
    Settle();
}

void FingerTracker::Settle() {
    std::erase_if(fingers_, [](const Finger& finger) { return Lifted(finger.phase); });
    for (Finger& finger : fingers_) {
        finger.phase = TouchPhase::Stationary;
        finger.frameStart = finger.position;
        finger.changedThisFrame = false;
    }
    // Another finger still on the glass does not inherit the pointer; the next primary has to land
    // on an empty screen.
    if (hasPrimary_ && Find(primary_) == nullptr) {
        hasPrimary_ = false;
    }
    pointer_.down = false;
    pointer_.up = false;
}

}  // namespace engine
