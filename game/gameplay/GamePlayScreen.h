#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/AllEnums.h"
#include "game/gameplay/GestureIndicator.h"
#include "game/ui/panel/ScreenBase.h"

namespace engine {
class AnimationController;
class Image;
class ParticleEffect;
class SceneObject;
class Slider;
class TextLabel;
class Transform;
}  // namespace engine

namespace Trickfield {

class AudioManager;
class GameManager;
class ScreenTransition;
class Trick;
class TweenPositionAdvanced;

// The ring: the rider Ombry and her horse Drovan perform here. The screen runs one practice of a
// trick or one performance of a routine (or of the daily trick) at a time, drives the balance
// meter and the horse's gait from the tilt, and waits for the player's gestures.
//
// Its work is split by concern over several source files: set-up and the common ending, the
// practice flow, the performance flow, balance and gait, and the input waits.
class GamePlayScreen : public ScreenBase {
public:
    // Scene references, set by the builder.
    engine::Transform* meterIndicator = nullptr;
    engine::Transform* characterSupport = nullptr;
    engine::Transform* drovantransform = nullptr;
    engine::Transform* playerTransform = nullptr;
    engine::Transform* playerPostionref = nullptr;
    engine::AnimationController* playerAnimationController = nullptr;
    engine::AnimationController* drovanAnimationController = nullptr;
    engine::Transform* axis = nullptr;
    TweenPositionAdvanced* notificationBar = nullptr;
    engine::TextLabel* nofificationText = nullptr;
    engine::TextLabel* pointsText = nullptr;
    engine::TextLabel* trickStatusText = nullptr;
    engine::TextLabel* trickNameText = nullptr;
    engine::Image* timeSlider = nullptr;
    engine::Image* trickThumbnail = nullptr;
    ScreenTransition* countDownObject = nullptr;
    engine::AnimationController* swipeIndicatorAnimator = nullptr;
    engine::SceneObject* hudGroup1 = nullptr;
    engine::SceneObject* hudGroup2 = nullptr;
    engine::SceneObject* practiceScreenSlider = nullptr;
    engine::SceneObject* perfomanceScreenSlider = nullptr;
    engine::Transform* flamingHoopTransform = nullptr;
    engine::Transform* flamingHoopReference = nullptr;
    GestureIndicator practiceGesture;
    // Shown with the balancing lesson, once a practice: the phone tilting from side to side.
    engine::SceneObject* tiltMark = nullptr;

    // Tuning and run state.
    float inputDuration = 6.0f;
    float autoMovement = 0.0f;
    float zvalue = 0.0f;
    bool isRecievedExpectedInput = false;
    bool fellDownRightSide = false;
    bool fellDownLefttSide = false;
    OmbryState ombryStateWhenFailing = OmbryState::grounded;
    engine::Slider* practiceProgressBar = nullptr;
    engine::Slider* perfomanceProgressBar = nullptr;
    float horseSpeed = 6.0f;
    float climbAnimationTime = 3.8f;
    engine::ParticleEffect* trotTrail = nullptr;
    engine::ParticleEffect* runTrail = nullptr;
    engine::ParticleEffect* ombryfall = nullptr;
    float delay = 0.5f;
    float flamingHoopRunningDistance = 8.4f;
    float flamingHoopSlowMotionDistance = 8.0f;
    float flamingHoopjumpDistance = 5.3f;
    bool isFailToPerform = true;
    bool isPerformIsDone = false;
    float sensitivity = 10.0f;
    float fallingDownThreshold = 45.0f;
    InputAction currentInput = InputAction::none;
    int pointsEarnedInThisLevel = 0;
    GameManager* gameManager = nullptr;
    engine::AnimationController* meterIndicatorColourChanger = nullptr;
    AudioManager* audioManager = nullptr;
    std::vector<TrickType> currentTricksPerforming;
    int trickCount = 0;
    TrickType currentTrickToPractice = TrickType::none;
    float accelerateVal = 0.0f;
    HorseMoveType lastType = HorseMoveType::Trot;
    bool lostFocus = false;

    // Balancing mode; switching it shows or hides the meter.
    bool isBalancingMode() const { return _isBalancing; }
    void SetIsBalancingMode(bool value);

    // Panel.
    void Activate() override;
    void Deactivate() override;

    // Runs.
    void PracticeTrick(TrickType trick);
    void PerformTrick(const std::vector<TrickType>& tricksToPerform, GameState state);
    void OnCompletePerformRoutien(bool isFailed);
    void Reset();
    void Restart();
    void ExitGameplay();

    // Characters.
    void ActivateCharecters(bool isActivate);
    void AttachOmbryToDrovan();
    void DetachOmbryFromDrovan();

    // HUD.
    void ShowNotification(const std::string& text, bool isHideOneShot = true);
    void HideNotification();
    void PopTheTrickName(const Trick& trick);
    void PlayAppreciationAnimation();
    void PlayAppreciationAudio();
    void ApplicatioFocusCheck(bool focus);
    // Focus came back while a popup held the game: the popup gives back the run's pace on closing.
    void GiveBackRunPaceAfterPopups();
    void ActivateCountDown();

    // Balance and gait.
    void BalanceMeterOnTilt(const glm::vec3& acceleration);
    void MakeOmbryFail(int direction, bool currentlyBalancing = false);
    void ChangeHorseMoveType(HorseMoveType type);

    // Inputs and hints.
    void SwipeDetection(InputAction type);
    void ShakeDetection();
    void GiveMeThisInput(InputAction expectedInput, const std::string& notificationText = "",
                         bool isGestureRequired = true, bool failCheck = false);
    void ActivateSwipeIndicatorForPractice(bool isActivate, InputAction action = InputAction::none);
    void ActivateSwipeIndicatorForPerform(bool isActivate, InputAction action = InputAction::none,
                                          float duration = 0.0f);

    // Names of the screen's timed routines and delayed call.
    static constexpr std::string_view kFlowRoutine = "GameplayFlow";
    static constexpr std::string_view kNotificationFade = "NotificationFade";
    static constexpr std::string_view kWaitForInput = "WaitingForInput";
    static constexpr std::string_view kBlendRoutine = "LerpTheBlendVal";
    static constexpr std::string_view kAppreciationAudio = "PlayAppreciationAudio";

    // Game time in the flaming hoop's jump window.
    static constexpr double kSlowMotionTimeScale = 0.02;
    bool isSlowMotion() const { return slowMotion_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClick(engine::SceneObject& button) override;

private:
    // Sitting tricks keep the meter off while their inputs are awaited, except these two.
    static bool BalancesWhileWaitingSeated(TrickType type);

    // Set-up and ending.
    void SubscribeInputHandlers();
    void UnsubscribeInputHandlers();
    void UnsubscribeManagerHandlers();
    void LeaveToHome();
    void HideHoop();
    void SetStatusText(int completed, int total);
    void PlayOneShot(AudioTypes audio);
    void SetRiderTrick(int value);
    void SetBoth(std::string_view boolName, bool value);
    void FireBoth(std::string_view trigger);
    engine::Routine HideNotificationLater();

    // The flows.
    engine::Routine PracticeRoutine(Trick& trickToPractice);
    engine::Routine PerformTricks(std::vector<TrickType> tricksToPerform, bool isDaily);
    // Asks for the swipe up that starts a run and plays the mount.
    engine::Routine MountRider();
    // Waits until the generic input wait has finished (input or failure).
    engine::Routine WaitForGenericInput(InputAction action, std::string text, bool gesture,
                                        bool failCheck);
    // Waits the given seconds by adding frame times, as the pauses between tricks do.
    engine::Routine CountedPause(float seconds);
    // Waits for the fall animation after a failed attempt.
    engine::Routine WaitForFall();

    // Balance and gait.
    void MoveHorse();
    void Balance(const glm::vec3& acceleration);
    engine::Routine LerpTheBlendVal();

    // The flaming hoop: placement at the start of its step, then a check every frame.
    engine::Routine PlaceFlamingHoop();
    float DistanceToHoop() const;
    // True when the horse has just come within reach of the hoop: the jump window opens.
    bool CheckFlamingHoop(bool& isJumped);
    engine::Routine FlamingHoopJumpWindow(bool isPractice, TrickType type);
    void SetSlowMotion(bool on);
    // Sets the time scale the run itself wants (slow motion in the jump window, else normal),
    // unless focus is lost or a popup holds the game: those interruptions own it until they end.
    void ApplyRunTimeScale();

    // Inputs.
    engine::Routine WaitingForInput(InputAction expectedInput, std::string notificationText,
                                    bool isGestureRequired, bool failCheck);
    bool FinishWaitIfDone(InputAction expectedInput, bool isGestureRequired, bool failCheck);

    bool _isBalancing = false;
    bool slowMotion_ = false;

    engine::EventToken tiltToken_ = 0;
    engine::EventToken swipeToken_ = 0;
    engine::EventToken shakeToken_ = 0;
    engine::EventToken backToken_ = 0;
    engine::EventToken focusToken_ = 0;
    engine::Ref<GameManager> focusSource_;
    engine::RoutineHandle blendRoutine_;
};

}  // namespace Trickfield
