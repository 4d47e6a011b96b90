#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/AllEnums.h"
#include "game/gameplay/BalanceMeter.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/GestureIndicator.h"
#include "game/gameplay/GestureWait.h"
#include "game/gameplay/RingCharacters.h"
#include "game/gameplay/TrickRun.h"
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
// starts of a practice and of a performance, balance and gait, and the input waits. The steps of
// a run are walked by its `TrickRun`; every gesture is asked for through its `GestureWait`.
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
    engine::ParticleEffect* trotTrail = nullptr;
    engine::ParticleEffect* runTrail = nullptr;
    engine::ParticleEffect* ombryfall = nullptr;

    // Run state, read by the screens that start runs and by the game's checks.
    float zvalue = 0.0f;
    bool fellDownLefttSide = false;
    OmbryState ombryStateWhenFailing = OmbryState::grounded;
    float delay = 0.5f;
    bool isFailToPerform = true;
    bool isPerformIsDone = false;
    int pointsEarnedInThisLevel = 0;
    GameManager* gameManager = nullptr;
    AudioManager* audioManager = nullptr;
    std::vector<TrickType> currentTricksPerforming;
    int trickCount = 0;
    TrickType currentTrickToPractice = TrickType::none;
    float accelerateVal = 0.0f;
    bool lostFocus = false;

    // Balancing mode; switching it shows or hides the meter.
    bool isBalancingMode() const { return meter_.on(); }
    void SetIsBalancingMode(bool value);

    // Panel.
    void Activate() override;
    void Deactivate() override;

    // Runs.
    void PracticeTrick(TrickType trick);
    void PerformTrick(const std::vector<TrickType>& tricksToPerform, GameState state);
    void OnCompletePerformRoutien(bool isFailed);
    void Reset();
    // The HUD's buttons: Retry, Home and the exit X.
    void Restart();
    void LeaveToHome();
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

    // Inputs and hints. Every wait for a gesture goes through `gestures()`.
    GestureWait& gestures() { return gestures_; }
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

    // What a run asks of the ring beyond its meter, HUD and characters: a sound, the generic
    // input wait, the flaming hoop's pass, and the conditions its waits check every frame.
    void PlayOneShot(AudioTypes audio);
    // Asks for one input through the generic wait and waits until that wait has finished.
    engine::Routine WaitForGenericInput(InputAction action, std::string_view text, bool gesture,
                                        bool failCheck);
    void HideHoop();
    // The flaming hoop: placement at the start of its step, then a check every frame.
    engine::Routine PlaceFlamingHoop();
    // True when the horse has just come within reach of the hoop: the jump window opens.
    bool CheckFlamingHoop(bool& isJumped);
    engine::Routine FlamingHoopJumpWindow(bool isPractice, TrickType type);
    // The run has failed; a popup holds the game.
    std::function<bool()> RunFailed() const;
    std::function<bool()> GamePaused() const;
    // Seconds for each input of a performance; seconds of the climb onto the horse.
    float inputDuration = 6.0f;
    float climbAnimationTime = 3.8f;
    // The side of the last fall, with `fellDownLefttSide`.
    bool fellDownRightSide = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Set-up and ending.
    void SubscribeInputHandlers();
    void UnsubscribeInputHandlers();
    void UnsubscribeManagerHandlers();
    // After a successful run: the screen that follows it (or the daily trick's popup).
    void MoveOnAfterSuccess(GameManager& manager);
    void CompleteDailyTrick(GameManager& manager);
    engine::Routine HideNotificationLater();

    // Balance and gait.
    void MoveHorse();
    engine::Routine LerpTheBlendVal();

    float DistanceToHoop() const;
    GestureRules HoopJumpRules() const;
    void SetSlowMotion(bool on);
    // Sets the time scale the run itself wants (slow motion in the jump window, else normal),
    // unless focus is lost or a popup holds the game: those interruptions own it until they end.
    void ApplyRunTimeScale();

    // Inputs.
    // A recognised gesture other than the one asked for: answered in practice only.
    void AnswerWrongGesture();
    engine::Routine WaitingForInput(InputAction expectedInput, std::string notificationText,
                                    bool isGestureRequired, bool failCheck);

    // Tuning fixed by the game.
    float horseSpeed = 6.0f;
    float flamingHoopRunningDistance = 8.4f;
    float flamingHoopSlowMotionDistance = 8.0f;
    float flamingHoopjumpDistance = 5.3f;
    HorseMoveType lastType = HorseMoveType::Trot;

    GestureWait gestures_{*this};
    RingCharacters characters_{{playerTransform, drovantransform, characterSupport,
                                playerPostionref, playerAnimationController,
                                drovanAnimationController, trotTrail, runTrail}};
    GameplayHud hud_{
        {hudGroup1, timeSlider, pointsText, trickStatusText, notificationBar, nofificationText}};
    BalanceMeter meter_{{meterIndicator, playerAnimationController, zvalue, delay}};
    TrickRun run_{*this, gestures_, characters_, hud_, meter_};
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
