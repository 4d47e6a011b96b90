// The per-frame tilt handling (horse movement and balance meter), falls, the gait and its
// cross-fade, and the flaming hoop pass.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Buzzer.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

namespace {

float FrameTime(const engine::Time& time) {
    return static_cast<float>(time.deltaTime());
}

// The share of a 60 Hz frame this frame took, in real time. Terms that were tuned as "so much
// per frame" at 60 frames a second are multiplied by it, so they are the same at 60 Hz and the
// same per second at 90, 120 or 144 Hz.
float SixtiethsOfASecond(const engine::Time& time) {
    // A 60 Hz frame gives 1, a 120 Hz frame 0.5. It reads the unscaled clock, so a changed time
    // scale does not alter it.
    return static_cast<float>(time.unscaledDeltaTime() * 60.0);
}

}  // namespace

// ---- Tilt ----------------------------------------------------------------------------------

void GamePlayScreen::BalanceMeterOnTilt(const glm::vec3& acceleration) {
    GameManager* manager = GameManager::GetInstance();
    const bool paused = manager != nullptr && manager->gameState() == GameState::Pause;
    // One return here holds both the horse and the meter. isFailToPerform is set by a fall, so the
    // horse stops circling and the meter cannot report a second fall. Without a game manager the
    // run counts as not paused.
    if (lostFocus || paused || isFailToPerform || isPerformIsDone) {
        return;
    }
    // The horse moves before the balancing check, so it keeps circling while the meter is idle.
    MoveHorse();
    if (!isBalancingMode()) {
        return;
    }
    // Zero means the rider is still up; any other value is the direction of the fall and goes on
    // to MakeOmbryFail unchanged.
    const int fall = meter_.Frame(acceleration.x, FrameTime(time()), SixtiethsOfASecond(time()));
    if (fall != 0) {
        MakeOmbryFail(fall, true);
    }
}

void GamePlayScreen::MoveHorse() {
    if (drovantransform == nullptr || axis == nullptr) {
        return;
    }
    const float frameTime = FrameTime(time());
    // The speed closes a share of its remaining gap to horseSpeed each frame. A frame of 0.1 s
    // closes 0.2 of it, so from 0 toward 10 the speed becomes 2. The cap matters on a long frame:
    // 0.6 s would give 1.2 and overshoot the target, while 1 lands on it.
    const float factor = std::min(2.0f * frameTime, 1.0f);
    accelerateVal += (horseSpeed - accelerateVal) * factor;
    drovantransform->RotateAround(axis->position(), {0.0f, -1.0f, 0.0f}, accelerateVal * frameTime);
}

void GamePlayScreen::MakeOmbryFail(int direction, bool currentlyBalancing) {
    if (currentlyBalancing) {
        PlayOneShot(AudioTypes::Ombry_Falliing);
    }
    if (playerAnimationController != nullptr) {
        playerAnimationController->SetInteger(RiderParameters::direction.name, direction);
    }
    // Waits that use RunFailed read this flag at their next check and end as failed, so setting it
    // is what tells a running wait about the fall.
    isFailToPerform = true;
    Buzzer::Buzz(engine(), Buzzer::kFall);
    // Zero and negative directions count as the right side, positive ones as the left.
    if (direction <= 0) {
        fellDownRightSide = true;
    } else {
        fellDownLefttSide = true;
    }
    if (ombryfall != nullptr) {
        ombryfall->Play();
    }
    ombryStateWhenFailing = currentlyBalancing ? OmbryState::standing : OmbryState::sitting;
}

// ---- Gait ----------------------------------------------------------------------------------

void GamePlayScreen::ChangeHorseMoveType(HorseMoveType type) {
    if (type == HorseMoveType::Run) {
        // Only the target changes here; MoveHorse eases the real speed toward it. It must be set
        // before the blend starts, because LerpTheBlendVal takes its direction from horseSpeed.
        horseSpeed = ConstantStorage::runspeed;
        if (trotTrail != nullptr) {
            trotTrail->Stop();
        }
        if (runTrail != nullptr) {
            runTrail->Play();
        }
        PlayOneShot(AudioTypes::Ombry_Easy_Boy);
    } else {
        horseSpeed = ConstantStorage::trotSpeed;
        if (runTrail != nullptr) {
            runTrail->Stop();
        }
        if (trotTrail != nullptr) {
            trotTrail->Play();
        }
    }
    // Speed, trails and the rider's call are applied on every call, but the blend restarts only
    // when the gait changes. The old blend is stopped first, or two routines would write the same
    // animation parameters in turn.
    if (type != lastType) {
        StopRoutine(blendRoutine_);
        blendRoutine_ = {};
        if (gameObject().activeInHierarchy()) {
            blendRoutine_ = StartRoutine(LerpTheBlendVal(), kBlendRoutine);
        }
        lastType = type;
    }
}

engine::Routine GamePlayScreen::LerpTheBlendVal() {
    // The direction is fixed once, at the start. ConstantStorage::runspeed has to stay above 10
    // and trotSpeed at or below it, or the blend heads for the wrong end.
    const bool towardRun = horseSpeed > 10.0f;
    const float maxVal = towardRun ? 1.0f : 0.0f;
    const float minVal = towardRun ? 0.0f : 1.0f;
    float blend = minVal;
    // The horse answers the change once, as the blend passes the middle.
    bool answered = false;
    // Each step covers a share of what is left, so the blend slows as it nears its goal and needs
    // a tolerance to end. With steps of 0.1 it goes 0, 0.1, 0.19, and stops once within 0.01 of 1.
    while (std::abs(blend - maxVal) > 0.01f) {
        const float frameTime = FrameTime(time());
        const float step = std::min(frameTime, 1.0f);
        blend += (maxVal - blend) * step;
        if (!answered && std::abs(blend - minVal) >= 0.5f) {
            // A start value above zero means the horse is leaving the run, so it snorts; speeding
            // up makes it neigh.
            PlayOneShot(minVal > 0.0f ? AudioTypes::Horse_snort : AudioTypes::Horse_neigh);
            answered = true;
        }
        if (drovanAnimationController != nullptr) {
            drovanAnimationController->SetFloat(HorseParameters::blend.name, blend);
        }
        if (playerAnimationController != nullptr) {
            playerAnimationController->SetFloat(RiderParameters::sittingBlend.name, blend);
        }
        co_await engine::NextFrame();
    }
}

// ---- The flaming hoop ----------------------------------------------------------------------

engine::Routine GamePlayScreen::PlaceFlamingHoop() {
    co_await engine::WaitSeconds(1.0);
    if (flamingHoopTransform == nullptr || flamingHoopReference == nullptr ||
        drovantransform == nullptr) {
        log().Error("GamePlayScreen: the flaming hoop or its reference point is missing");
        co_return;
    }
    // The hoop is turned and moved before it is activated, so it never shows at its old place.
    flamingHoopTransform->SetRotation(drovantransform->rotation());
    flamingHoopTransform->SetPosition(flamingHoopReference->position());
    flamingHoopTransform->gameObject().SetActive(true);
}

float GamePlayScreen::DistanceToHoop() const {
    if (flamingHoopTransform == nullptr || drovantransform == nullptr) {
        // A missing transform reads as distance zero, so a loop waiting for the horse to come
        // within a positive distance ends instead of running forever.
        return 0.0f;
    }
    return glm::distance(drovantransform->position(), flamingHoopTransform->position());
}

bool GamePlayScreen::CheckFlamingHoop(bool& isJumped) {
    if (flamingHoopTransform == nullptr || drovantransform == nullptr) {
        return false;
    }
    // Returns true once per approach, on the first call inside the running distance; isJumped is
    // the caller's latch for that. Until then the hoop keeps turning with the horse, and
    // afterwards its rotation stays put.
    if (DistanceToHoop() >= flamingHoopRunningDistance) {
        if (!isJumped) {
            flamingHoopTransform->SetRotation(drovantransform->rotation());
        }
        return false;
    }
    if (isJumped) {
        return false;
    }
    isJumped = true;
    return true;
}

GestureRules GamePlayScreen::HoopJumpRules() const {
    // No time limit is set and wrongEnds stays false, so a wrong swipe does not cost the player
    // the jump.
    GestureRules rules;
    // The jump can come until the horse is this close to the hoop.
    // Once it is too late the wait ends and stops asking for the swipe, so none is eaten.
    rules.failed = [this] { return DistanceToHoop() < flamingHoopSlowMotionDistance; };
    return rules;
}

engine::Routine GamePlayScreen::FlamingHoopJumpWindow(bool isPractice, TrickType type) {
    if (isPractice) {
        ShowNotification("Swipe up to jump");
    }
    SetSlowMotion(true);
    if (isPractice) {
        ActivateSwipeIndicatorForPractice(true, InputAction::swipeUp);
    }
    const GestureRules rules = HoopJumpRules();
    GestureOutcome outcome{};
    co_await gestures_.Await(InputAction::swipeUp, rules, outcome);
    if (isPractice) {
        ActivateSwipeIndicatorForPractice(false);
    }
    // Slow motion covers only the wait for the swipe. It is switched off before the outcome is
    // looked at, so both the jump and the fall play at normal speed.
    SetSlowMotion(false);

    if (outcome != GestureOutcome::arrived) {
        const std::string fail = std::string(ToString(type)) + "Fail";
        characters_.FireBoth(fail);
        PlayOneShot(AudioTypes::Ombry_Woah_Boy);
        co_await engine::WaitSeconds(0.6);
        // Direction 1 is a fall to the left, and false marks the rider as sitting, which also
        // skips the falling sound.
        MakeOmbryFail(1, false);
        co_await engine::WaitSeconds(1.5);
        if (isPractice) {
            characters_.SetRiderTrick(0);
        }
        co_return;
    }
    // The swipe may come well before the hoop, so the jump is held back until the horse is within
    // flamingHoopjumpDistance.
    while (DistanceToHoop() >= flamingHoopjumpDistance) {
        co_await engine::NextFrame();
    }
    PlayOneShot(AudioTypes::Ombry_Yah);
    if (drovanAnimationController != nullptr) {
        drovanAnimationController->SetTrigger(HorseParameters::isJump.name);
    }
    if (playerAnimationController != nullptr) {
        playerAnimationController->SetTrigger(ToString(TrickType::Flaming_Hoop));
    }
    co_await engine::WaitSeconds(0.5);
    PlayOneShot(AudioTypes::Ombry_Wohoo_we_made_it);
    co_await engine::NextFrame();
}

void GamePlayScreen::SetSlowMotion(bool on) {
    slowMotion_ = on;
    ApplyRunTimeScale();
}

void GamePlayScreen::ApplyRunTimeScale() {
    const GameManager* manager = GameManager::GetInstance();
    // While the game is paused or out of focus the time scale is left alone, so a change of slow
    // motion cannot set a halted clock going. slowMotion_ still keeps the wish, and a later call
    // applies it.
    if (lostFocus || (manager != nullptr && manager->gameState() == GameState::Pause)) {
        return;
    }
    engine().time().SetTimeScale(slowMotion_ ? kSlowMotionTimeScale : 1.0);
}

}  // namespace Trickfield
