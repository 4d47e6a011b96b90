/*
 * Turns press, move and release events from pointing devices into per-frame touches and one
 * primary pointer, spreading events over frames so that a quick tap still shows as a press and
 * then a release. Each event goes through Submit, which applies it at once or queues it when the
 * finger's phase in this frame rules it out. Write copies the current state into a snapshot
 * without changing it; NextFrame then ages the fingers and replays the queue, so it belongs after
 * Write.
 */
#include "engine/platform/fingers/FingerTracker.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kExpectedEvents = 64;

bool Lifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

FingerTracker::FingerTracker() {
    // A frame's events fit in these, so a steady frame allocates nothing.
    waiting_.reserve(kExpectedEvents);
    replay_.reserve(kExpectedEvents);
    held_.reserve(InputSnapshot::kMaxTouches + 1);
    fingers_.reserve(InputSnapshot::kMaxTouches + 1);
}

// The id comes back when the press took effect at once. A queued press has no id yet, and one
// dropped because the touch limit was reached never gets one; both give kNoFinger.
int FingerTracker::Down(Source source, glm::vec2 position) {
    Submit({Kind::Down, source, position});
    if (std::find(held_.begin(), held_.end(), source) != held_.end()) {
        return kNoFinger;  // waits for the next frame
    }
    const Finger* finger = Find(source);
    return finger != nullptr ? finger->id : kNoFinger;
}

void FingerTracker::Move(Source source, glm::vec2 position) {
    Submit({Kind::Move, source, position});
}

void FingerTracker::Up(Source source, glm::vec2 position) {
    Submit({Kind::Up, source, position});
}

void FingerTracker::Up(Source source) {
    Submit({Kind::Up, source, std::nullopt});
}

void FingerTracker::Cancel(Source source) {
    Submit({Kind::Cancel, source, std::nullopt});
}

void FingerTracker::CancelAll() {
    // Queued events go first, presses included, so nothing queued before the cancel can bring a
    // finger back in a later frame.
    waiting_.clear();
    held_.clear();
    for (const Finger& finger : fingers_) {
        if (!Lifted(finger.phase)) {
            // One that went down in this frame is cancelled in the next, once it has been seen.
            Submit({Kind::Cancel, finger.source, std::nullopt});
        }
    }
}

// A finger lifted in this frame is still found here, until NextFrame removes it.
std::optional<FingerTracker::Source> FingerTracker::SourceOf(int fingerId) const {
    for (const Finger& finger : fingers_) {
        if (finger.id == fingerId) {
            return finger.source;
        }
    }
    return std::nullopt;
}

FingerTracker::Finger* FingerTracker::Find(Source source) {
    for (Finger& finger : fingers_) {
        if (finger.source == source) {
            return &finger;
        }
    }
    return nullptr;
}

// Picks the lowest id not in use: with 0 and 2 taken it gives 1. A lifted finger keeps its id
// until it is removed, so no two touches in one snapshot share an id.
int FingerTracker::FreeId() const {
    int id = 0;
    while (SourceOf(id).has_value()) {
        ++id;
    }
    return id;
}

void FingerTracker::Submit(const Event& event) {
    // Once one event of a source waits, its later ones must wait too, or a move could overtake the
    // release before it. Other sources are not delayed.
    const bool sourceHeld = std::find(held_.begin(), held_.end(), event.source) != held_.end();
    if (sourceHeld || !Apply(event)) {
        waiting_.push_back(event);
        if (!sourceHeld) {
            held_.push_back(event.source);
        }
    }
}

// False means "not in this frame" and makes Submit queue the event; true means it is done with,
// even if it was ignored.
bool FingerTracker::Apply(const Event& event) {
    if (event.kind == Kind::Down) {
        return Press(event);
    }
    Finger* finger = Find(event.source);
    if (finger == nullptr) {
        return true;  // nothing to move or lift (pressed outside the picture, or one too many)
    }
    if (event.kind == Kind::Move) {
        return MoveTo(*finger, *event.position);
    }
    return Lift(*finger, event);
}

bool FingerTracker::Press(const Event& event) {
    if (Finger* finger = Find(event.source)) {
        // Lifted in this frame: down again in the next. Still down: its release was lost, and
        // the press only moves it.
        return MoveTo(*finger, *event.position);
    }
    if (fingers_.size() >= InputSnapshot::kMaxTouches) {
        return true;  // a device reports only so many touches
    }
    // Taken before the new finger is added, which would otherwise count itself.
    const bool screenEmpty = std::none_of(fingers_.begin(), fingers_.end(),
                                          [](const Finger& other) { return !Lifted(other.phase); });
    fingers_.push_back(
        {event.source, FreeId(), *event.position, *event.position, TouchPhase::Began});
    // A primary lifted in this frame still holds the role, so a second finger landing now cannot
    // set `down` beside its `up`.
    if (!hasPrimary_ && screenEmpty) {
        hasPrimary_ = true;
        primary_ = event.source;
        pointer_.down = true;
        pointer_.held = true;
        pointer_.position = *event.position;
    }
    return true;
}

bool FingerTracker::MoveTo(Finger& finger, glm::vec2 position) {
    if (Lifted(finger.phase)) {
        return false;  // a move after a release waits with it
    }
    finger.position = position;
    if (hasPrimary_ && primary_ == finger.source) {
        pointer_.position = position;
    }
    return true;
}

bool FingerTracker::Lift(Finger& finger, const Event& event) {
    // Moved is never stored as a phase, so a finger that has moved since an earlier frame's press
    // still passes as Stationary.
    if (finger.phase != TouchPhase::Stationary) {
        return false;  // went down or came up this frame: the next frame sees the rest
    }
    if (event.position) {
        finger.position = *event.position;
    }
    finger.phase = event.kind == Kind::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    if (hasPrimary_ && primary_ == finger.source) {
        pointer_.position = finger.position;
        pointer_.held = false;
        pointer_.up = true;
    }
    return true;
}

void FingerTracker::Write(InputSnapshot& snapshot) const {
    snapshot.touchCount = 0;
    for (const Finger& finger : fingers_) {
        // Press caps the fingers at kMaxTouches, which keeps this index inside the array.
        Touch& touch = snapshot.touches[snapshot.touchCount++];
        touch.fingerId = finger.id;
        touch.position = finger.position;
        touch.deltaPosition = finger.phase == TouchPhase::Began
                                  ? glm::vec2(0.0f)
                                  : finger.position - finger.frameStart;
        touch.phase = finger.phase;
        // Several moves in a frame merge into one: from x 10 to 14 to 20 reads as Moved with a
        // delta of 10.
        if (finger.phase == TouchPhase::Stationary && finger.position != finger.frameStart) {
            touch.phase = TouchPhase::Moved;
        }
    }
    snapshot.pointer = pointer_;
}

void FingerTracker::NextFrame() {
    // Settling comes first: a waiting release needs its finger Stationary, and a waiting press
    // needs the lifted finger gone. Press, release, press, release within one frame thus plays out
    // as Began, Ended, Began, Ended over four.
    Settle();
    held_.clear();
    // Submit may append to `waiting_` during the replay, so the loop runs over the other vector.
    std::swap(waiting_, replay_);
    for (const Event& event : replay_) {
        Submit(event);
    }
    replay_.clear();
}

void FingerTracker::Settle() {
    // Lifted fingers must go before the loop below, which would turn them back into Stationary
    // ones.
    std::erase_if(fingers_, [](const Finger& finger) { return Lifted(finger.phase); });
    for (Finger& finger : fingers_) {
        finger.phase = TouchPhase::Stationary;
        finger.frameStart = finger.position;
    }
    if (hasPrimary_ && Find(primary_) == nullptr) {
        hasPrimary_ = false;
    }
    pointer_.down = false;
    pointer_.up = false;
}

}  // namespace engine
