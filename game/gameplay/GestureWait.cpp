/*
 * Runs one wait for a gesture at a time. Receive stores the latest gesture, and Await, resumed
 * once per frame, lets Judge compare it with the expected one and the rules. When Judge gives an
 * ending, Finish records it and withdraws the request from the recogniser.
 */
#include "game/gameplay/GestureWait.h"

#include "engine/scene/Component.h"
#include "engine/time/Time.h"
#include "game/input/SwipeController.h"

namespace Trickfield {

void GestureWait::Receive(InputAction action) {
    // Only the latest gesture is kept, so of two in one frame the second is judged.
    lastInput_ = action;
    if (awaited_ != InputAction::none && action != awaited_) {
        WrongGesture.Raise(awaited_, action);
    }
}

void GestureWait::Withdraw() {
    SwipeController::expectedInput = InputAction::none;
}

engine::Routine GestureWait::Await(InputAction expected, const GestureRules& rules,
                                   GestureOutcome& outcome) {
    // Clearing the last input keeps a gesture made before the wait from answering it.
    lastInput_ = InputAction::none;
    awaited_ = expected;
    const AwaitedSlot awaitedSlot{awaited_};
    outcome_.reset();
    SwipeController::expectedInput = expected;
    float waited = 0.0f;
    // Judged once before the first suspension, so a failure that already holds ends the wait
    // without losing a frame.
    std::optional<GestureOutcome> ending = Judge(expected, rules, waited);
    while (!ending) {
        co_await engine::NextFrame();
        ending = Judge(expected, rules, waited);
    }
    outcome = *ending;
    Finish(outcome);
}

// One frame's look at the wait, in the order the run has always judged it: the gesture first,
// then the clock, a wrong gesture or the time running out, then the run's failure.
std::optional<GestureOutcome> GestureWait::Judge(InputAction expected, const GestureRules& rules,
                                                 float& waited) const {
    if (lastInput_ == expected) {
        return GestureOutcome::arrived;
    }
    if (rules.timeLimit > 0.0f && !(rules.clockStopped && rules.clockStopped())) {
        waited += static_cast<float>(clockOwner_.time().deltaTime());
    }
    if (rules.wrongEnds && lastInput_ != InputAction::none) {
        return GestureOutcome::wrong;
    }
    if (rules.timeLimit > 0.0f && waited >= rules.timeLimit) {
        return GestureOutcome::timedOut;
    }
    if (rules.failed && rules.failed()) {
        return GestureOutcome::failed;
    }
    return std::nullopt;
}

void GestureWait::Finish(GestureOutcome outcome) {
    outcome_ = outcome;
    Withdraw();
}

}  // namespace Trickfield
