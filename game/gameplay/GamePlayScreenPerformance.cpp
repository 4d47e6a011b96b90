// The performance of a routine or of the daily trick: each input within its time, posture
// changes between tricks, points per trick, and the restart at the trick that failed.
#include <functional>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/ShowPoints.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

void GamePlayScreen::PerformTrick(const std::vector<TrickType>& tricksToPerform, GameState state) {
    ActivateCharecters(true);
    currentTricksPerforming = tricksToPerform;
    if (practiceScreenSlider != nullptr) {
        practiceScreenSlider->SetActive(false);
    }
    if (perfomanceScreenSlider != nullptr) {
        perfomanceScreenSlider->SetActive(true);
    }
    isPerformIsDone = false;
    const int count = static_cast<int>(currentTricksPerforming.size());
    if (perfomanceProgressBar != nullptr) {
        perfomanceProgressBar->SetMaxValue(static_cast<float>(count));
        perfomanceProgressBar->SetValue(static_cast<float>(trickCount));
    }
    SetStatusText(trickCount, count);
    if (hudGroup1 != nullptr) {
        hudGroup1->SetActive(false);
    }
    if (hudGroup2 != nullptr) {
        hudGroup2->SetActive(false);
    }
    if (gameManager == nullptr) {
        gameManager = GameManager::GetInstance();
    }
    if (gameManager == nullptr) {
        log().Error("GamePlayScreen: no game manager, so there is nothing to perform");
        return;
    }
    gameManager->SetGameState(state);
    const int tricks = static_cast<int>(gameManager->availableTricks.trick.size());
    for (TrickType type : currentTricksPerforming) {
        const int index = static_cast<int>(type) - 1;
        if (index < 0 || index >= tricks) {
            log().Error("GamePlayScreen: the routine holds a trick of type " +
                        std::to_string(index + 1) + " that the catalogue does not have");
            return;
        }
    }
    if (!gameObject().activeInHierarchy()) {
        log().Error("GamePlayScreen: a performance was asked for while the screen is hidden");
        return;
    }
    StartRoutine(PerformTricks(currentTricksPerforming, state == GameState::DailyJournal),
                 kFlowRoutine);
}

std::function<bool()> GamePlayScreen::GamePaused() const {
    return [this] { return gameManager->gameState() == GameState::Pause; };
}

engine::Routine GamePlayScreen::CountedPause(float seconds) {
    float counted = 0.0f;
    while (counted < seconds) {
        counted += static_cast<float>(time().deltaTime());
        co_await engine::NextFrame();
    }
}

engine::Routine GamePlayScreen::PerformTricks(std::vector<TrickType> tricksToPerform,
                                              bool isDaily) {
    const int count = static_cast<int>(tricksToPerform.size());
    auto& catalogue = gameManager->availableTricks.trick;
    auto recordOf = [&catalogue](TrickType type) -> Trick& {
        return catalogue[static_cast<std::size_t>(static_cast<int>(type) - 1)];
    };

    // Mounting.
    bool isSitting = true;
    co_await MountRider();
    isFailToPerform = false;
    AttachOmbryToDrovan();
    if (isDaily) {
        ShowNotification(std::string(ConstantStorage::getReadyFortheTrick));
    } else if (trickCount == 0) {
        ShowNotification(std::string(ConstantStorage::getRedayForTheFirstTrick));
    } else if (trickCount < count - 1) {
        ShowNotification(std::string(ConstantStorage::getReadyForTheNextTrick));
    } else {
        ShowNotification(std::string(ConstantStorage::getReadyForTheLastTrick));
    }
    co_await engine::WaitSeconds(1.5);
    if (hudGroup1 != nullptr) {
        hudGroup1->SetActive(true);
    }

    // Each input must come within its time; a wrong one fails at once.
    GestureRules performRules;
    performRules.timeLimit = inputDuration;
    performRules.clockStopped = GamePaused();
    performRules.wrongEnds = true;
    performRules.failed = RunFailed();

    // The tricks.
    for (int i = trickCount; i < count && !isFailToPerform; ++i) {
        Trick& trickToPerform = recordOf(tricksToPerform[static_cast<std::size_t>(trickCount)]);
        const TrickType type = trickToPerform.trickType;
        SetIsBalancingMode(!isSitting);
        PopTheTrickName(trickToPerform);
        if (timeSlider != nullptr) {
            timeSlider->SetFillAmount(0.0f);
        }
        float timeDuration = 0.0f;
        int trickOffset = 0;
        const bool isSittingRequired = trickToPerform.isSittingPosture;

        const auto& steps = trickToPerform.actionAndDuration;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const ActionAndDuration inputAction = steps[s];
            if (isFailToPerform) {
                break;
            }

            // Posture.
            bool isActionRequiredForStandUp = false;
            if (isSittingRequired && !isSitting) {
                co_await WaitForGenericInput(InputAction::swipeDown, ConstantStorage::messageToSit,
                                             true, true);
                if (gestures_.arrived() && !isFailToPerform) {
                    if (playerAnimationController != nullptr) {
                        playerAnimationController->SetBool(RiderParameters::isSittingRequired.name,
                                                           true);
                    }
                    SetIsBalancingMode(false);
                    co_await engine::WaitSeconds(1.667);
                    isSitting = true;
                }
            } else if (!isSittingRequired && isSitting) {
                if (type == TrickType::Stand_Up) {
                    isActionRequiredForStandUp = true;
                } else {
                    co_await WaitForGenericInput(InputAction::swipeUp,
                                                 ConstantStorage::messageToStand, false, true);
                    if (gestures_.arrived() && !isFailToPerform) {
                        if (playerAnimationController != nullptr) {
                            playerAnimationController->SetBool(
                                RiderParameters::isSittingRequired.name, false);
                        }
                        SetIsBalancingMode(false);
                        co_await engine::WaitSeconds(1.6);
                        isSitting = false;
                    }
                }
            }

            // Balancing while the input is awaited.
            delay = 0.6f;
            bool balancing = isSitting ? trickToPerform.isBalancingRequired : true;
            if (inputAction.action == InputAction::shake) {
                balancing = false;
            }
            if (isSittingRequired && !BalancesWhileWaitingSeated(type)) {
                balancing = false;
            }
            if (isActionRequiredForStandUp) {
                balancing = false;
            }
            SetIsBalancingMode(balancing);

            // The input, within its time.
            const InputAction expected =
                isActionRequiredForStandUp ? InputAction::swipeUp : inputAction.action;
            if (!isDaily) {
                ActivateSwipeIndicatorForPerform(true, expected, inputDuration);
            }
            GestureOutcome outcome{};
            co_await gestures_.Await(expected, performRules, outcome);
            if (outcome == GestureOutcome::wrong || outcome == GestureOutcome::timedOut) {
                const bool balancingNow = inputAction.action == InputAction::shake
                                              ? !trickToPerform.isSittingPosture
                                              : isBalancingMode();
                MakeOmbryFail(zvalue < 0.0f ? 1 : -1, balancingNow);
            }
            ActivateSwipeIndicatorForPerform(false);

            // The step's animation.
            if (outcome == GestureOutcome::arrived) {
                SetIsBalancingMode(trickToPerform.isBalancingRequired);
                ChangeHorseMoveType(trickToPerform.horseMoveType);
                if (type == TrickType::Flaming_Hoop) {
                    co_await PlaceFlamingHoop();
                } else if (type == TrickType::Stand_Up && isActionRequiredForStandUp) {
                    if (playerAnimationController != nullptr) {
                        playerAnimationController->SetBool(RiderParameters::isSittingRequired.name,
                                                           false);
                    }
                    SetIsBalancingMode(false);
                    co_await engine::WaitSeconds(1.6);
                    SetIsBalancingMode(true);
                    isSitting = false;
                } else if (trickToPerform.isOneShotAnimation) {
                    if (playerAnimationController != nullptr) {
                        playerAnimationController->SetTrigger(ToString(type));
                    }
                } else {
                    SetRiderTrick(static_cast<int>(type) + trickOffset);
                }
                float tempTimeDuration = 0.0f;
                bool isJumped = false;
                while (tempTimeDuration <= inputAction.duration && !isFailToPerform) {
                    const float frameTime = static_cast<float>(time().deltaTime());
                    timeDuration += frameTime;
                    tempTimeDuration += frameTime;
                    if (timeSlider != nullptr && trickToPerform.totalDuration > 0.0f) {
                        timeSlider->SetFillAmount(timeDuration / trickToPerform.totalDuration);
                    }
                    if (type == TrickType::Flaming_Hoop && CheckFlamingHoop(isJumped)) {
                        co_await FlamingHoopJumpWindow(false, type);
                    }
                    co_await engine::NextFrame();
                }
            }
            gestures_.Withdraw();
            trickOffset += 10;
        }
        ChangeHorseMoveType(HorseMoveType::Trot);

        if (!isFailToPerform) {
            SetIsBalancingMode(false);
            ShowNotification(std::string(ConstantStorage::trickSuccessMessage));
            if (trickCount == count - 1) {
                PlayOneShot(AudioTypes::Performance_Trick_Over);
            } else if (audioManager != nullptr) {
                audioManager->PlayTrickCompleteAudio();
            }
            pointsEarnedInThisLevel = AddShowPoints(pointsEarnedInThisLevel, trickToPerform.reward);
            ++trickCount;
            SetRiderTrick(0);
            SetStatusText(trickCount, count);
            if (perfomanceProgressBar != nullptr) {
                perfomanceProgressBar->SetValue(static_cast<float>(trickCount));
            }
            if (pointsText != nullptr) {
                pointsText->SetText(std::to_string(pointsEarnedInThisLevel));
            }
            co_await CountedPause(2.0f);
            if (trickCount < count && !isDaily) {
                ShowNotification(std::string(trickCount < count - 1
                                                 ? ConstantStorage::getReadyForTheNextTrick
                                                 : ConstantStorage::getReadyForTheLastTrick));
                co_await CountedPause(1.5f);
            }
        }
        if (flamingHoopTransform != nullptr && flamingHoopTransform->gameObject().activeSelf()) {
            HideHoop();
        }
    }

    if (isFailToPerform) {
        ShowNotification(std::string(ConstantStorage::trickFailMessage), false);
        SetRiderTrick(0);
        if (playerAnimationController != nullptr) {
            playerAnimationController->SetBool(RiderParameters::isSittingRequired.name, true);
        }
        SetBoth(RiderParameters::isFailed.name, true);
        PlayOneShot(AudioTypes::Trick_fail);
        if (trotTrail != nullptr) {
            trotTrail->Stop();
        }
        if (runTrail != nullptr) {
            runTrail->Stop();
        }
        co_await engine::WaitSeconds(2.7);
        if (ombryStateWhenFailing == OmbryState::standing) {
            co_await WaitForFall();
        }
        HideNotification();
        // The ending restarts the performance and stops this routine; nothing may follow it.
        OnCompletePerformRoutien(true);
        co_return;
    }

    SetIsBalancingMode(false);
    if (!tricksToPerform.empty()) {
        const Trick& last = recordOf(tricksToPerform.back());
        if (last.horseMoveType == HorseMoveType::Run) {
            ChangeHorseMoveType(HorseMoveType::Trot);
            co_await engine::WaitSeconds(1.5);
        }
        if (!last.isSittingPosture) {
            if (playerAnimationController != nullptr) {
                playerAnimationController->SetBool(RiderParameters::isSittingRequired.name, true);
            }
            co_await engine::WaitSeconds(1.667);
        }
    }
    PlayAppreciationAnimation();
    co_await engine::WaitSeconds(4.167);
    OnCompletePerformRoutien(false);
}

}  // namespace Trickfield
