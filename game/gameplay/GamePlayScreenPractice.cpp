// The practice of one trick: mount, posture, the steps without time limit, and the result.
#include <algorithm>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/TiltLesson.h"
#include "game/input/SwipeController.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

namespace {

void TeachTiltOnce(GamePlayScreen& screen, bool& taught) {
    if (taught || !screen.isBalancingMode()) {
        return;
    }
    taught = true;
    screen.ShowNotification("Tilt device to keep the balance meter in the center", false);
    if (screen.tiltMark != nullptr) {
        if (TiltLesson* lesson = screen.tiltMark->GetComponent<TiltLesson>()) {
            lesson->Teach();
        }
    }
}

}  // namespace

void GamePlayScreen::PracticeTrick(TrickType trick) {
    currentTrickToPractice = trick;
    ActivateCharecters(true);
    if (hudGroup1 != nullptr) {
        hudGroup1->SetActive(false);
    }
    if (hudGroup2 != nullptr) {
        hudGroup2->SetActive(false);
    }
    if (practiceScreenSlider != nullptr) {
        practiceScreenSlider->SetActive(true);
    }
    if (perfomanceScreenSlider != nullptr) {
        perfomanceScreenSlider->SetActive(false);
    }
    isPerformIsDone = false;
    if (gameManager == nullptr) {
        gameManager = GameManager::GetInstance();
    }
    if (gameManager == nullptr) {
        log().Error("GamePlayScreen: no game manager, so there is no trick to practise");
        return;
    }
    gameManager->SetGameState(GameState::PractisingTrick);

    const int index = static_cast<int>(trick) - 1;
    auto& tricks = gameManager->availableTricks.trick;
    if (index < 0 || index >= static_cast<int>(tricks.size())) {
        log().Error("GamePlayScreen: there is no trick of type " + std::to_string(index + 1) +
                    " to practise");
        return;
    }
    Trick& record = tricks[static_cast<std::size_t>(index)];
    if (practiceProgressBar != nullptr) {
        practiceProgressBar->SetMaxValue(record.totalDuration);
        practiceProgressBar->SetValue(record.PracticeProgress());
    }
    if (trickStatusText != nullptr) {
        trickStatusText->SetText(record.name);
    }
    if (!gameObject().activeInHierarchy()) {
        log().Error("GamePlayScreen: a practice was asked for while the screen is hidden");
        return;
    }
    StartRoutine(PracticeRoutine(record), kFlowRoutine);
}

engine::Routine GamePlayScreen::MountRider() {
    std::string_view text = ConstantStorage::messageToStart;
    double mountWait = climbAnimationTime;
    std::string_view trigger = RiderParameters::climbToHorse.name;
    if (ombryStateWhenFailing == OmbryState::standing) {
        text = ConstantStorage::messageToReStart;
    } else if (ombryStateWhenFailing == OmbryState::sitting) {
        text = ConstantStorage::messageToReStart;
        mountWait = 0.1;
        trigger = RiderParameters::restartFromSitting.name;
    }
    co_await WaitForGenericInput(InputAction::swipeUp, std::string(text), true, false);
    PlayOneShot(AudioTypes::Climb_up);
    FireBoth(trigger);
    PlayOneShot(AudioTypes::Horse_snort);
    co_await engine::WaitSeconds(mountWait);
}

engine::Routine GamePlayScreen::WaitForFall() {
    SetIsBalancingMode(false);
    if (fellDownRightSide) {
        co_await engine::WaitSeconds(4.933);
    }
    if (fellDownLefttSide) {
        co_await engine::WaitSeconds(1.233);
    }
}

engine::Routine GamePlayScreen::PracticeRoutine(Trick& trickToPractice) {
    const TrickType type = trickToPractice.trickType;

    co_await MountRider();
    if (trotTrail != nullptr) {
        trotTrail->Play();
    }
    if (hudGroup1 != nullptr) {
        hudGroup1->SetActive(true);
    }
    isFailToPerform = false;
    AttachOmbryToDrovan();
    currentInput = InputAction::none;
    if (timeSlider != nullptr) {
        timeSlider->SetFillAmount(0.0f);
    }

    const bool isSittingRequired = trickToPractice.isSittingPosture;
    if (!isSittingRequired) {
        co_await WaitForGenericInput(InputAction::swipeUp,
                                     std::string(ConstantStorage::messageToStand), true, false);
        if (playerAnimationController != nullptr) {
            playerAnimationController->SetBool(RiderParameters::isSittingRequired.name, false);
        }
        co_await engine::WaitSeconds(1.6);
    }

    float timeDuration = 0.0f;
    int trickOffset = 0;
    // The first time the meter comes on, the player is told how to keep it centred, once.
    bool tiltTaught = false;
    const auto& steps = trickToPractice.actionAndDuration;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const ActionAndDuration inputAction = steps[s];
        if (isFailToPerform) {
            // After a fall the remaining steps are passed over as they stand, keeping the
            // balancing the fall happened in, so the fall gets its full time below.
            trickOffset += 10;
            continue;
        }
        delay = 0.6f;
        bool balancing = isSittingRequired ? trickToPractice.isBalancingRequired &&
                                                 inputAction.action != InputAction::shake
                                           : inputAction.action != InputAction::shake;
        if (isSittingRequired && !BalancesWhileWaitingSeated(type)) {
            balancing = false;
        }
        SetIsBalancingMode(balancing);
        TeachTiltOnce(*this, tiltTaught);

        currentInput = InputAction::none;
        SwipeController::expectedInput = inputAction.action;
        ActivateSwipeIndicatorForPractice(true, inputAction.action);
        while (currentInput != inputAction.action && !isFailToPerform) {
            co_await engine::NextFrame();
        }
        SwipeController::expectedInput = InputAction::none;
        ActivateSwipeIndicatorForPractice(false);
        if (isFailToPerform) {
            trickOffset += 10;
            continue;
        }

        SetIsBalancingMode(trickToPractice.isBalancingRequired);
        TeachTiltOnce(*this, tiltTaught);
        ChangeHorseMoveType(trickToPractice.horseMoveType);
        if (type == TrickType::Flaming_Hoop) {
            co_await PlaceFlamingHoop();
        } else if (trickToPractice.isOneShotAnimation) {
            if (playerAnimationController != nullptr) {
                playerAnimationController->SetTrigger(ToString(type));
            }
        } else {
            SetRiderTrick(static_cast<int>(type) + trickOffset);
        }

        const float currentPracticeProgress =
            practiceProgressBar != nullptr ? practiceProgressBar->value() : 0.0f;
        float temp = 0.0f;
        bool isJumped = false;
        while (temp <= inputAction.duration && !isFailToPerform) {
            const float frameTime = static_cast<float>(time().deltaTime());
            temp += frameTime;
            timeDuration += frameTime;
            if (timeSlider != nullptr && trickToPractice.totalDuration > 0.0f) {
                timeSlider->SetFillAmount(timeDuration / trickToPractice.totalDuration);
            }
            if (timeDuration > currentPracticeProgress && practiceProgressBar != nullptr) {
                practiceProgressBar->SetValue(timeDuration);
            }
            if (type == TrickType::Flaming_Hoop && CheckFlamingHoop(isJumped)) {
                co_await FlamingHoopJumpWindow(true, type);
            }
            co_await engine::NextFrame();
        }
        SetRiderTrick(0);
        trickOffset += 10;
    }

    trickToPractice.SetPracticeProgress(std::max(trickToPractice.PracticeProgress(), timeDuration));
    if (gameManager != nullptr) {
        gameManager->SaveData();
    }
    ChangeHorseMoveType(HorseMoveType::Trot);
    if (trotTrail != nullptr) {
        trotTrail->Stop();
    }
    if (runTrail != nullptr) {
        runTrail->Stop();
    }

    auto& analytics = AdobeAnalyticsManager::GetInstance(engine());
    const std::string typeNumber = std::to_string(static_cast<int>(type));
    if (isFailToPerform) {
        SetBoth(RiderParameters::isFailed.name, true);
        ShowNotification(std::string(ConstantStorage::trickFailMessage), false);
        PlayOneShot(AudioTypes::Trick_fail);
        analytics.OnTrackStateClicked(ConstantStorage::practiceTricksId,
                                      std::string(ConstantStorage::failId) + typeNumber,
                                      "try_again");
        co_await engine::WaitSeconds(2.7);
        if (isBalancingMode()) {
            co_await WaitForFall();
        }
    } else {
        ShowNotification(std::string(ConstantStorage::trickSuccessMessage));
        PlayOneShot(AudioTypes::Performance_Trick_Over);
        SetIsBalancingMode(false);
        analytics.OnTrackStateClicked(ConstantStorage::practiceTricksId,
                                      std::string(ConstantStorage::completeId) + typeNumber,
                                      "you_did_it");
        if (trickToPractice.horseMoveType == HorseMoveType::Run) {
            ChangeHorseMoveType(HorseMoveType::Trot);
            co_await engine::WaitSeconds(1.5);
        }
        if (!isSittingRequired) {
            if (playerAnimationController != nullptr) {
                playerAnimationController->SetBool(RiderParameters::isSittingRequired.name, true);
            }
            co_await engine::WaitSeconds(1.667);
        }
        PlayAppreciationAnimation();
        co_await engine::WaitSeconds(4.167);
    }

    if (playerAnimationController != nullptr) {
        playerAnimationController->SetBool(RiderParameters::isSittingRequired.name, true);
    }
    HideNotification();
    // The ending stops this routine; nothing may follow it.
    OnCompletePerformRoutien(isFailToPerform);
}

}  // namespace Trickfield
