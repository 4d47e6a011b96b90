// The pieces both kinds of run share: the mount, a step's animation and its time, the bow, the
// waits after a fall and between tricks.
#include "game/gameplay/TrickRun.h"

#include <string>

#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/Trick.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

bool TrickRun::BalancesWhileWaitingSeated(TrickType type) {
    return type == TrickType::Back_Handstand || type == TrickType::A_Hand_Stand_Split;
}

// Asks for the swipe up that starts a run and plays the mount: the climb from the ground, or
// the way back up after a fall.
engine::Routine TrickRun::MountRider() {
    std::string_view text = ConstantStorage::messageToStart;
    double mountWait = ring_.climbAnimationTime;
    std::string_view trigger = RiderParameters::climbToHorse.name;
    if (ring_.ombryStateWhenFailing == OmbryState::standing) {
        text = ConstantStorage::messageToReStart;
    } else if (ring_.ombryStateWhenFailing == OmbryState::sitting) {
        text = ConstantStorage::messageToReStart;
        mountWait = 0.1;
        trigger = RiderParameters::restartFromSitting.name;
    }
    co_await ring_.WaitForGenericInput(InputAction::swipeUp, text, true, false);
    ring_.PlayOneShot(AudioTypes::Climb_up);
    characters_.FireBoth(trigger);
    ring_.PlayOneShot(AudioTypes::Horse_snort);
    co_await engine::WaitSeconds(mountWait);
}

// The step's animation, once its gesture has come. A standing trick asked for with Stand Up's own
// swipe stands the rider up here.
engine::Routine TrickRun::PlayStep(const Trick& trick, bool standUpSwipe) {
    const TrickType type = trick.trickType;
    meter_.Switch(trick.isBalancingRequired);
    ring_.ChangeHorseMoveType(trick.horseMoveType);
    if (type == TrickType::Flaming_Hoop) {
        co_await ring_.PlaceFlamingHoop();
    } else if (type == TrickType::Stand_Up && standUpSwipe) {
        characters_.SetRiderSitting(false);
        meter_.Switch(false);
        co_await engine::WaitSeconds(1.6);
        meter_.Switch(true);
        sitting_ = false;
    } else if (trick.isOneShotAnimation) {
        characters_.FireRider(ToString(type));
    } else {
        characters_.SetRiderTrick(static_cast<int>(type) + trickOffset_);
    }
}

// Holds the step for its duration, filling the trick's time (and in practice the progress bar
// past the best attempt so far), and opens the hoop's jump window when the horse comes near it.
engine::Routine TrickRun::HoldStep(const Trick& trick, ActionAndDuration step, bool isPractice) {
    const float bestSoFar = isPractice ? hud_.PracticeBest() : 0.0f;
    float held = 0.0f;
    bool isJumped = false;
    while (held <= step.duration && !ring_.isFailToPerform) {
        const float frameTime = static_cast<float>(ring_.time().deltaTime());
        held += frameTime;
        trickTime_ += frameTime;
        if (trick.totalDuration > 0.0f) {
            hud_.SetTrickTime(trickTime_ / trick.totalDuration);
        }
        if (isPractice && trickTime_ > bestSoFar) {
            hud_.SetPracticeProgress(trickTime_);
        }
        if (trick.trickType == TrickType::Flaming_Hoop && ring_.CheckFlamingHoop(isJumped)) {
            co_await ring_.FlamingHoopJumpWindow(isPractice, trick.trickType);
        }
        co_await engine::NextFrame();
    }
}

// The close of a successful run: the horse back to a trot, the rider seated, and the bow.
engine::Routine TrickRun::Bow(const Trick* last) {
    if (last != nullptr && last->horseMoveType == HorseMoveType::Run) {
        ring_.ChangeHorseMoveType(HorseMoveType::Trot);
        co_await engine::WaitSeconds(1.5);
    }
    if (last != nullptr && !last->isSittingPosture) {
        characters_.SetRiderSitting(true);
        co_await engine::WaitSeconds(1.667);
    }
    ring_.PlayAppreciationAnimation();
    co_await engine::WaitSeconds(4.167);
}

// Waits for the fall animation after a failed attempt.
engine::Routine TrickRun::WaitForFall() {
    meter_.Switch(false);
    if (ring_.fellDownRightSide) {
        co_await engine::WaitSeconds(4.933);
    }
    if (ring_.fellDownLefttSide) {
        co_await engine::WaitSeconds(1.233);
    }
}

// Waits the given seconds by adding frame times, as the pauses between tricks do.
engine::Routine TrickRun::CountedPause(float seconds) {
    float counted = 0.0f;
    while (counted < seconds) {
        counted += static_cast<float>(ring_.time().deltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace Trickfield
