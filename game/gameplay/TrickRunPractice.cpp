// The practice of one trick: the mount, the posture, the steps without a time limit, the best
// attempt kept as the trick's progress, and the result.
#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/Trick.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/TiltLesson.h"
#include "game/gameplay/TrickRun.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

engine::Routine TrickRun::Practice(Trick& trick) {
    co_await MountRider();
    BeginPractice();
    if (!trick.isSittingPosture) {
        co_await ring_.WaitForGenericInput(InputAction::swipeUp, ConstantStorage::messageToStand,
                                           true, false);
        characters_.SetRiderSitting(false);
        co_await engine::WaitSeconds(1.6);
    }

    trickTime_ = 0.0f;
    trickOffset_ = 0;
    tiltTaught_ = false;
    GestureRules rules;
    rules.failed = ring_.RunFailed();
    for (const ActionAndDuration step : trick.actionAndDuration) {
        co_await PracticeStep(trick, step, rules);
    }

    KeepPracticeProgress(trick);
    ring_.ChangeHorseMoveType(HorseMoveType::Trot);
    characters_.StopTrails();
    if (ring_.isFailToPerform) {
        co_await PracticeFailed(trick.trickType);
    } else {
        co_await PracticeSucceeded(trick);
    }
    characters_.SetRiderSitting(true);
    ring_.HideNotification();
    // The ending stops this routine; nothing may follow it.
    ring_.OnCompletePerformRoutien(ring_.isFailToPerform);
}

// On the horse: the trail, the HUD, and the run under way.
void TrickRun::BeginPractice() {
    characters_.StartTrotTrail();
    hud_.ShowRunGroup(true);
    ring_.isFailToPerform = false;
    characters_.AttachRiderToHorse();
    hud_.SetTrickTime(0.0f);
}

// One step: its gesture with its hint, then its animation for its time.
engine::Routine TrickRun::PracticeStep(const Trick& trick, ActionAndDuration step,
                                       const GestureRules& rules) {
    if (ring_.isFailToPerform) {
        // After a fall the remaining steps are passed over as they stand, keeping the balancing
        // the fall happened in, so the fall gets its full time at the end.
        trickOffset_ += 10;
        co_return;
    }
    const bool seated = trick.isSittingPosture;
    meter_.Settle(0.6f);
    bool balancing = seated ? trick.isBalancingRequired && step.action != InputAction::shake
                            : step.action != InputAction::shake;
    if (seated && !BalancesWhileWaitingSeated(trick.trickType)) {
        balancing = false;
    }
    meter_.Switch(balancing);
    TeachTiltOnce(balancing);

    ring_.ActivateSwipeIndicatorForPractice(true, step.action);
    GestureOutcome outcome{};
    co_await gestures_.Await(step.action, rules, outcome);
    ring_.ActivateSwipeIndicatorForPractice(false);
    if (ring_.isFailToPerform) {
        trickOffset_ += 10;
        co_return;
    }
    // The step's animation switches the meter on for every balancing trick.
    TeachTiltOnce(trick.isBalancingRequired);
    co_await PlayStep(trick, false);
    co_await HoldStep(trick, step, true);
    characters_.SetRiderTrick(0);
    trickOffset_ += 10;
}

// The first time the meter comes on in a practice, the player is told how to keep it centred,
// with the tilt mark beside the meter; once only.
void TrickRun::TeachTiltOnce(bool balancing) {
    if (tiltTaught_ || !balancing) {
        return;
    }
    tiltTaught_ = true;
    ring_.ShowNotification("Tilt device to keep the balance meter in the center", false);
    if (ring_.tiltMark != nullptr) {
        if (TiltLesson* lesson = ring_.tiltMark->GetComponent<TiltLesson>()) {
            lesson->Teach();
        }
    }
}

// The time got through is the trick's progress when it beats the best so far; saved either way.
void TrickRun::KeepPracticeProgress(Trick& trick) const {
    trick.SetPracticeProgress(std::max(trick.PracticeProgress(), trickTime_));
    if (ring_.gameManager != nullptr) {
        ring_.gameManager->SaveData();
    }
}

engine::Routine TrickRun::PracticeFailed(TrickType type) {
    characters_.SetBoth(RiderParameters::isFailed.name, true);
    ring_.ShowNotification(std::string(ConstantStorage::trickFailMessage), false);
    ring_.PlayOneShot(AudioTypes::Trick_fail);
    AdobeAnalyticsManager::GetInstance(ring_.engine())
        .OnTrackStateClicked(
            ConstantStorage::practiceTricksId,
            std::string(ConstantStorage::failId) + std::to_string(static_cast<int>(type)),
            "try_again");
    co_await engine::WaitSeconds(2.7);
    if (meter_.on()) {
        co_await WaitForFall();
    }
}

engine::Routine TrickRun::PracticeSucceeded(const Trick& trick) {
    ring_.ShowNotification(std::string(ConstantStorage::trickSuccessMessage));
    ring_.PlayOneShot(AudioTypes::Performance_Trick_Over);
    meter_.Switch(false);
    AdobeAnalyticsManager::GetInstance(ring_.engine())
        .OnTrackStateClicked(ConstantStorage::practiceTricksId,
                             std::string(ConstantStorage::completeId) +
                                 std::to_string(static_cast<int>(trick.trickType)),
                             "you_did_it");
    co_await Bow(&trick);
}

}  // namespace Trickfield
