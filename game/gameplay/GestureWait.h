#pragma once

#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/core/AllEnums.h"

namespace engine {
class Component;
}  // namespace engine

namespace Trickfield {

// How a wait for a gesture ended.
enum class GestureOutcome {
    arrived,   // the expected gesture came
    wrong,     // another recognised gesture came, and the wait's rules end on that
    timedOut,  // the time allowed ran out
    failed,    // the run failed (or the wait's own reason to give up held) first
};

// What may end a wait besides the expected gesture. Without rules a wait lasts until it comes.
struct GestureRules {
    // Seconds of game time allowed (0: no limit); the clock stands while `clockStopped` holds.
    float timeLimit = 0.0f;
    std::function<bool()> clockStopped;
    // A recognised gesture that is not the expected one ends the wait.
    bool wrongEnds = false;
    // Checked every frame after the gesture: once it holds, the wait ends as failed.
    std::function<bool()> failed;
};

// The ring's one way of asking for a gesture and waiting for it. It alone writes the
// recogniser's `expectedInput`; the gameplay hands it every gesture the recogniser and the shake
// detector report, and a wait judges them once per frame until its gesture comes or its rules
// end it. Hints and notices stay with the caller.
class GestureWait {
public:
    explicit GestureWait(const engine::Component& clockOwner) : clockOwner_(clockOwner) {}

    // A gesture reported by the recogniser (`InputEvent`) or the shake detector.
    void Receive(InputAction action);
    // The last gesture reported since the current (or last) wait began.
    InputAction lastInput() const { return lastInput_; }
    // How the last wait ended; empty while one runs and after `ForgetOutcome`.
    std::optional<GestureOutcome> lastOutcome() const { return outcome_; }
    bool arrived() const { return outcome_ == GestureOutcome::arrived; }
    void ForgetOutcome() { outcome_.reset(); }
    // Stops asking for any gesture.
    void Withdraw();

    // Asks for `expected` and waits until it comes or `rules` end the wait; `outcome` says how
    // it ended. The rules are read every frame, so they must outlive the wait.
    engine::Routine Await(InputAction expected, const GestureRules& rules, GestureOutcome& outcome);

    // Raised for every recognised gesture that is not the one a running wait asks for (the
    // expected gesture and the one given), whether or not it ends the wait.
    engine::Event<InputAction, InputAction> WrongGesture;

private:
    // Forgets the awaited gesture however the wait ends, even when its routine is stopped.
    struct AwaitedSlot {
        InputAction& slot;
        ~AwaitedSlot() { slot = InputAction::none; }
    };

    std::optional<GestureOutcome> Judge(InputAction expected, const GestureRules& rules,
                                        float& waited) const;
    void Finish(GestureOutcome outcome);

    const engine::Component& clockOwner_;
    InputAction lastInput_ = InputAction::none;
    InputAction awaited_ = InputAction::none;
    std::optional<GestureOutcome> outcome_;
};

}  // namespace Trickfield
