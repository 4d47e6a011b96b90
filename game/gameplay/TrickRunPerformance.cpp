// The performance of a routine or of the daily trick: each input within its time, the posture
// changed between tricks as the next one needs, points per trick, and the restart at the trick
// that failed.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/ShowPoints.h"
#include "game/core/Trick.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/TrickRun.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

engine::Routine TrickRun::Perform(std::vector<TrickType> tricks, bool isDaily) {
    const int count = static_cast<int>(tricks.size());
    sitting_ = true;
    co_await MountRider();
    ring_.isFailToPerform = false;
    characters_.AttachRiderToHorse();
    ring_.ShowNotification(std::string(ReadyNotice(isDaily, count)));
    co_await engine::WaitSeconds(1.5);
    hud_.ShowRunGroup(true);

    const GestureRules rules = PerformRules();
    for (int i = ring_.trickCount; i < count && !ring_.isFailToPerform; ++i) {
        const Trick& trick = RecordOf(tricks[static_cast<std::size_t>(ring_.trickCount)]);
        co_await PerformOne(trick, count, isDaily, rules);
    }

    if (ring_.isFailToPerform) {
        co_await PerformFailed();
        // The ending restarts the performance and stops this routine; nothing may follow it.
        ring_.OnCompletePerformRoutien(true);
        co_return;
    }
    meter_.Switch(false);
    co_await Bow(tricks.empty() ? nullptr : &RecordOf(tricks.back()));
    ring_.OnCompletePerformRoutien(false);
}

Trick& TrickRun::RecordOf(TrickType type) const {
    return ring_.gameManager->availableTricks
        .trick[static_cast<std::size_t>(static_cast<int>(type) - 1)];
}

std::string_view TrickRun::ReadyNotice(bool isDaily, int count) const {
    if (isDaily) {
        return ConstantStorage::getReadyFortheTrick;
    }
    if (ring_.trickCount == 0) {
        return ConstantStorage::getRedayForTheFirstTrick;
    }
    return ring_.trickCount < count - 1 ? ConstantStorage::getReadyForTheNextTrick
                                        : ConstantStorage::getReadyForTheLastTrick;
}

// Each input must come within its time, which stands while a popup holds the game; a wrong one
// fails at once.
GestureRules TrickRun::PerformRules() const {
    GestureRules rules;
    rules.timeLimit = ring_.inputDuration;
    rules.clockStopped = ring_.GamePaused();
    rules.wrongEnds = true;
    rules.failed = ring_.RunFailed();
    return rules;
}

// One trick of the routine: its name, its steps, then its points or, after a fall, nothing.
engine::Routine TrickRun::PerformOne(const Trick& trick, int count, bool isDaily,
                                     const GestureRules& rules) {
    meter_.Switch(!sitting_);
    ring_.PopTheTrickName(trick);
    hud_.SetTrickTime(0.0f);
    trickTime_ = 0.0f;
    trickOffset_ = 0;
    for (const ActionAndDuration step : trick.actionAndDuration) {
        if (ring_.isFailToPerform) {
            break;
        }
        co_await PerformStep(trick, step, isDaily, rules);
        gestures_.Withdraw();
        trickOffset_ += 10;
    }
    ring_.ChangeHorseMoveType(HorseMoveType::Trot);
    if (!ring_.isFailToPerform) {
        co_await TrickDone(trick, count, isDaily);
    }
    if (ring_.flamingHoopTransform != nullptr &&
        ring_.flamingHoopTransform->gameObject().activeSelf()) {
        ring_.HideHoop();
    }
}

// One step: the posture it needs, its input within the time, then its animation for its time.
engine::Routine TrickRun::PerformStep(const Trick& trick, ActionAndDuration step, bool isDaily,
                                      const GestureRules& rules) {
    bool standUpSwipe = false;
    co_await TakePosture(trick, standUpSwipe);
    meter_.Settle(0.6f);
    meter_.Switch(BalancesWhileAwaiting(trick, step, standUpSwipe));

    const InputAction expected = standUpSwipe ? InputAction::swipeUp : step.action;
    if (!isDaily) {
        ring_.ActivateSwipeIndicatorForPerform(true, expected, ring_.inputDuration);
    }
    GestureOutcome outcome{};
    co_await gestures_.Await(expected, rules, outcome);
    if (outcome == GestureOutcome::wrong || outcome == GestureOutcome::timedOut) {
        FailOnMissedInput(trick, step);
    }
    ring_.ActivateSwipeIndicatorForPerform(false);
    if (outcome == GestureOutcome::arrived) {
        co_await PlayStep(trick, standUpSwipe);
        co_await HoldStep(trick, step, false);
    }
}

// Sits the rider down or stands her up when the trick needs the other posture. Stand Up itself
// stands her up with its own first swipe (`standUpSwipe`).
engine::Routine TrickRun::TakePosture(const Trick& trick, bool& standUpSwipe) {
    if (trick.isSittingPosture && !sitting_) {
        co_await SitDown();
    } else if (!trick.isSittingPosture && sitting_) {
        if (trick.trickType == TrickType::Stand_Up) {
            standUpSwipe = true;
        } else {
            co_await StandUp();
        }
    }
}

engine::Routine TrickRun::SitDown() {
    co_await ring_.WaitForGenericInput(InputAction::swipeDown, ConstantStorage::messageToSit, true,
                                       true);
    if (gestures_.arrived() && !ring_.isFailToPerform) {
        characters_.SetRiderSitting(true);
        meter_.Switch(false);
        co_await engine::WaitSeconds(1.667);
        sitting_ = true;
    }
}

engine::Routine TrickRun::StandUp() {
    co_await ring_.WaitForGenericInput(InputAction::swipeUp, ConstantStorage::messageToStand, false,
                                       true);
    if (gestures_.arrived() && !ring_.isFailToPerform) {
        characters_.SetRiderSitting(false);
        meter_.Switch(false);
        co_await engine::WaitSeconds(1.6);
        sitting_ = false;
    }
}

bool TrickRun::BalancesWhileAwaiting(const Trick& trick, ActionAndDuration step,
                                     bool standUpSwipe) const {
    if (step.action == InputAction::shake || standUpSwipe) {
        return false;
    }
    if (trick.isSittingPosture && !BalancesWhileWaitingSeated(trick.trickType)) {
        return false;
    }
    return sitting_ ? trick.isBalancingRequired : true;
}

// A wrong input or the time running out: she falls if she was balancing, else she stops.
void TrickRun::FailOnMissedInput(const Trick& trick, ActionAndDuration step) {
    const bool balancingNow =
        step.action == InputAction::shake ? !trick.isSittingPosture : meter_.on();
    ring_.MakeOmbryFail(meter_.lean() < 0.0f ? 1 : -1, balancingNow);
}

engine::Routine TrickRun::TrickDone(const Trick& trick, int count, bool isDaily) {
    meter_.Switch(false);
    ring_.ShowNotification(std::string(ConstantStorage::trickSuccessMessage));
    if (ring_.trickCount == count - 1) {
        ring_.PlayOneShot(AudioTypes::Performance_Trick_Over);
    } else if (ring_.audioManager != nullptr) {
        ring_.audioManager->PlayTrickCompleteAudio();
    }
    ring_.pointsEarnedInThisLevel = AddShowPoints(ring_.pointsEarnedInThisLevel, trick.reward);
    ++ring_.trickCount;
    characters_.SetRiderTrick(0);
    hud_.SetTricksDone(ring_.trickCount, count);
    hud_.SetRoutineProgress(static_cast<float>(ring_.trickCount));
    hud_.SetPoints(ring_.pointsEarnedInThisLevel);
    co_await CountedPause(2.0f);
    if (ring_.trickCount < count && !isDaily) {
        ring_.ShowNotification(std::string(ring_.trickCount < count - 1
                                               ? ConstantStorage::getReadyForTheNextTrick
                                               : ConstantStorage::getReadyForTheLastTrick));
        co_await CountedPause(1.5f);
    }
}

engine::Routine TrickRun::PerformFailed() {
    ring_.ShowNotification(std::string(ConstantStorage::trickFailMessage), false);
    characters_.SetRiderTrick(0);
    characters_.SetRiderSitting(true);
    characters_.SetBoth(RiderParameters::isFailed.name, true);
    ring_.PlayOneShot(AudioTypes::Trick_fail);
    characters_.StopTrails();
    co_await engine::WaitSeconds(2.7);
    if (ring_.ombryStateWhenFailing == OmbryState::standing) {
        co_await WaitForFall();
    }
    ring_.HideNotification();
}

}  // namespace Trickfield
