// Set-up, exit, reset and the common ending of a run.
#include "game/gameplay/GamePlayScreen.h"

#include <chrono>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/IsoTime.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/ShowPoints.h"
#include "game/gameplay/IRoutineResult.h"
#include "game/input/InputDetector.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/popup/GeneralPopUp.h"
#include "game/ui/transition/ScreenTransition.h"
#include "game/ui/tween/TweenPositionAdvanced.h"
#include "game/ui/tween/TweenScale.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

namespace {

// The screens the gameplay hands over to, by class name: they build on the gameplay, so it
// switches to them through the screen factory without knowing their types.
constexpr std::string_view kHomeScreen = "HomeScreen";
constexpr std::string_view kPracticeScreen = "PracticeTricksScreen";
constexpr std::string_view kRoutineScreen = "RoutienScreen";
constexpr std::string_view kResultScreen = "ResultScreen";

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetActive(engine::Transform* transform, bool active) {
    if (transform != nullptr) {
        transform->gameObject().SetActive(active);
    }
}

}  // namespace

void GamePlayScreen::SetIsBalancingMode(bool value) {
    meter_.Switch(value);
}

// ---- Lifecycle -----------------------------------------------------------------------------

void GamePlayScreen::Awake() {
    // The event belongs to gestures_, a member of this screen, so no token is kept to remove the
    // handler; the static input events in SubscribeInputHandlers() do need theirs.
    gestures_.WrongGesture.Add([this](InputAction, InputAction) { AnswerWrongGesture(); });
    hud_.FindProgressBars(practiceScreenSlider, perfomanceScreenSlider);
}

void GamePlayScreen::OnEnable() {
    SubscribeInputHandlers();
    if (GameManager* manager = GameManager::GetInstance()) {
        audioManager = manager->audioManager;
    }
    meter_.FindColourChanger();
    HideHoop();
}

// Lets go of the time scale, the event subscriptions and any gesture being waited for. Slow motion
// ends first because the lost-focus step below may call GiveBackRunPaceAfterPopups(), which reads
// slowMotion_ to choose the pace.
void GamePlayScreen::OnDisable() {
    // Hidden in the middle of the jump window, its routine stops: the slow motion ends here.
    if (slowMotion_) {
        SetSlowMotion(false);
    }
    UnsubscribeInputHandlers();
    UnsubscribeManagerHandlers();
    gestures_.Withdraw();
    // Left while the focus was away: the menus do not stand still for a lost focus, and the
    // gameplay no longer hears it come back, so the stand-still ends here.
    if (lostFocus) {
        lostFocus = false;
        PopupFactory* popups = PopupFactory::Instance();
        // With a popup open, the time scale is left to it and only the pace it will give back is
        // corrected. With none, there is no popup to restart the time on closing, so it is set
        // here.
        if (popups != nullptr && !popups->StackedPopups().empty()) {
            GiveBackRunPaceAfterPopups();
        } else {
            engine().time().SetTimeScale(1.0);
        }
    }
}

// Starts by unsubscribing, so a repeated call cannot leave two handlers for one event. The
// handlers capture this and the events are static, so they would outlast the screen unless
// OnDisable() removed them.
void GamePlayScreen::SubscribeInputHandlers() {
    UnsubscribeInputHandlers();
    tiltToken_ = InputDetector::OnTilt.Add(
        [this](glm::vec3 acceleration) { BalanceMeterOnTilt(acceleration); });
    swipeToken_ =
        SwipeController::InputEvent.Add([this](InputAction type) { SwipeDetection(type); });
    shakeToken_ = InputDetector::OnDeviceShake.Add([this] { ShakeDetection(); });
}

void GamePlayScreen::UnsubscribeInputHandlers() {
    InputDetector::OnTilt.Remove(tiltToken_);
    SwipeController::InputEvent.Remove(swipeToken_);
    InputDetector::OnDeviceShake.Remove(shakeToken_);
    tiltToken_ = swipeToken_ = shakeToken_ = 0;
}

void GamePlayScreen::UnsubscribeManagerHandlers() {
    GameManager::BackButtonClicked.Remove(backToken_);
    backToken_ = 0;
    // ApplicationFocus belongs to one manager instance, so the handler is taken from the manager
    // it was added to, not from whichever one GetInstance() returns now.
    if (GameManager* source = focusSource_.get()) {
        source->ApplicationFocus.Remove(focusToken_);
    }
    focusSource_ = nullptr;
    focusToken_ = 0;
}

// ---- Panel ---------------------------------------------------------------------------------

void GamePlayScreen::Activate() {
    ScreenBase::Activate();
    gameManager = GameManager::GetInstance();
    if (ScreenFactory* factory = ScreenFactory::Instance()) {
        factory->Deactivate(kHomeScreen);
        factory->Deactivate(kPracticeScreen);
        factory->Deactivate(kRoutineScreen);
    }
    if (gameManager != nullptr) {
        gameManager->SwitchToNormalCanvas();
    }
    hud_.SetTrickTime(0.0f);
    trickCount = 0;
    pointsEarnedInThisLevel = 0;
    hud_.SetPoints(0);
    // A second activation while shown must not subscribe twice.
    UnsubscribeManagerHandlers();
    // These two subscriptions are made here but dropped in OnDisable(), so a screen that is
    // disabled and enabled again hears neither the back button nor the focus until the next
    // Activate().
    backToken_ = GameManager::BackButtonClicked.Add([this] { ExitGameplay(); });
    if (gameManager != nullptr) {
        focusSource_ = gameManager;
        focusToken_ =
            gameManager->ApplicationFocus.Add([this](bool focus) { ApplicatioFocusCheck(focus); });
    }
}

void GamePlayScreen::Deactivate() {
    ScreenBase::Deactivate();
    ActivateCharecters(false);
    ombryStateWhenFailing = OmbryState::grounded;
}

// Reset() does not take the rider off the horse, so she is detached first. The gameplay is closed
// before the home screen is opened.
void GamePlayScreen::LeaveToHome() {
    DetachOmbryFromDrovan();
    Reset();
    if (ScreenFactory* factory = ScreenFactory::Instance()) {
        factory->Deactivate<GamePlayScreen>();
        factory->Activate(kHomeScreen);
    }
}

// Asks before leaving. Nothing happens while the game is paused, so pressing back again with a
// popup open does not stack a second one. The run is left only when the popup's callback is
// called.
void GamePlayScreen::ExitGameplay() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->gameState() == GameState::Pause) {
        return;
    }
    // The popup pauses the game as it opens, so the texts are chosen first.
    const bool practising = manager->gameState() == GameState::PractisingTrick;
    const std::string_view title =
        practising ? ConstantStorage::exitPracticeTitle : ConstantStorage::exitPerfomanceTitle;
    const std::string_view text =
        practising ? ConstantStorage::exitPracticeMessage : ConstantStorage::exitPerfomanceMessage;
    PopupFactory* popups = PopupFactory::Instance();
    GeneralPopUp* popup = popups != nullptr ? popups->Activate<GeneralPopUp>() : nullptr;
    if (popup == nullptr) {
        log().Error("GamePlayScreen: no general popup to confirm the exit");
        return;
    }
    // The popup may be answered after this screen has gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    engine::Ref<GamePlayScreen> self(this);
    popup->SetPopUpContent(std::string(title), std::string(text), true, [self] {
        if (GamePlayScreen* screen = self.get()) {
            screen->LeaveToHome();
        }
    });
}

// ---- Characters ----------------------------------------------------------------------------

void GamePlayScreen::ActivateCharecters(bool isActivate) {
    characters_.Show(isActivate);
}

void GamePlayScreen::AttachOmbryToDrovan() {
    characters_.AttachRiderToHorse();
}

void GamePlayScreen::DetachOmbryFromDrovan() {
    characters_.DetachRider();
}

// ---- Reset and restart ---------------------------------------------------------------------

void GamePlayScreen::Reset() {
    // Stops the run before clearing its state, so no routine can write old values back.
    // pointsEarnedInThisLevel and trickCount are kept; Activate() clears those.
    StopAllRoutines();
    // A delayed call rather than a routine, so it is cancelled by its own name; otherwise the
    // thanks of a finished run could sound in the next attempt.
    CancelScheduled(kAppreciationAudio);
    // A jump window cut short (the exit popup, a restart) must not leave the game slowed down.
    if (slowMotion_) {
        SetSlowMotion(false);
    }
    if (countDownObject != nullptr) {
        countDownObject->Deactivate();
        countDownObject->gameObject().SetActive(false);
    }
    characters_.StopTrails();
    if (trickNameText != nullptr) {
        trickNameText->gameObject().SetActive(false);
    }
    lastType = HorseMoveType::Trot;
    hud_.SetTrickTime(0.0f);
    horseSpeed = ConstantStorage::trotSpeed;
    accelerateVal = 0.0f;
    ActivateSwipeIndicatorForPerform(false);
    ActivateSwipeIndicatorForPractice(false);
    fellDownRightSide = false;
    fellDownLefttSide = false;
    SetIsBalancingMode(false);
    isFailToPerform = true;
    if (playerAnimationController != nullptr) {
        playerAnimationController->SetInteger(RiderParameters::trick.name, 0);
        playerAnimationController->SetInteger(RiderParameters::direction.name, 0);
        // No lean, no gallop rocking and no standing carried into the next attempt.
        playerAnimationController->SetFloat(RiderParameters::blend.name, 0.0f);
        playerAnimationController->SetFloat(RiderParameters::sittingBlend.name, 0.0f);
        playerAnimationController->SetBool(RiderParameters::isSittingRequired.name, true);
    }
    if (drovanAnimationController != nullptr) {
        drovanAnimationController->SetFloat(HorseParameters::blend.name, 0.0f);
    }
    // Centre() resets the lean, the needle and the colour but not the rider's blend, which is why
    // that was zeroed above.
    meter_.Centre();
}

// Starts the same run again, chosen by the game state; in any other state, Pause included, only
// the reset happens. PerformTrick() receives currentTricksPerforming by reference, so its
// parameter is the member itself: clearing the member there before reading the parameter would
// lose the list.
void GamePlayScreen::Restart() {
    Reset();
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        return;
    }
    switch (manager->gameState()) {
        case GameState::PerformingTrick:
            PerformTrick(currentTricksPerforming, GameState::PerformingTrick);
            break;
        case GameState::PractisingTrick:
            PracticeTrick(currentTrickToPractice);
            break;
        case GameState::DailyJournal:
            PerformTrick(currentTricksPerforming, GameState::DailyJournal);
            break;
        default:
            break;
    }
}

// ---- The common ending ---------------------------------------------------------------------

void GamePlayScreen::OnCompletePerformRoutien(bool isFailed) {
    DetachOmbryFromDrovan();
    SetActive(hudGroup2, true);
    StopAllRoutines();
    HideHoop();
    gestures_.Withdraw();

    GameManager* manager = GameManager::GetInstance();
    if (isFailed) {
        // Restart() resets before it starts, so a failure needs no Reset() of its own. The lines
        // after this branch then run with the new attempt already requested and apply to it as
        // well.
        Restart();
    } else if (manager != nullptr) {
        MoveOnAfterSuccess(*manager);
        Reset();
    }
    if (manager != nullptr) {
        // Comes after MoveOnAfterSuccess(), so the points a daily trick adds to totalPoints are in
        // place before the save.
        manager->SaveData();
    }
    characters_.SetBoth(RiderParameters::isFailed.name, false);
    if (drovanAnimationController != nullptr) {
        drovanAnimationController->SetBool(HorseParameters::isStartWalking.name, false);
    }
    isFailToPerform = true;
}

// The kind of run is read from the game state, so this has to be called before a popup turns that
// state to Pause. Only the daily trick adds its points to the total here; a routine's points are
// handed to the result screen, and a practice passes on none.
void GamePlayScreen::MoveOnAfterSuccess(GameManager& manager) {
    ScreenFactory* factory = ScreenFactory::Instance();
    switch (manager.gameState()) {
        case GameState::DailyJournal:
            CompleteDailyTrick(manager);
            break;
        case GameState::PractisingTrick:
            if (factory != nullptr) {
                factory->Activate(kPracticeScreen);
            }
            break;
        case GameState::PerformingTrick:
            if (factory != nullptr) {
                // The result screen is known only by its interface. If the factory returns
                // nothing, or a screen that does not implement it, the cast gives null and no
                // result is set.
                if (auto* result =
                        dynamic_cast<IRoutineResult*>(factory->Activate(kResultScreen))) {
                    result->SetResultText(pointsEarnedInThisLevel);
                }
            }
            break;
        default:
            break;
    }
}

// The daily trick is done until this time tomorrow; its points go to the total here.
void GamePlayScreen::CompleteDailyTrick(GameManager& manager) {
    const auto tomorrow = engine().clock().Now() + ConstantStorage::dailyExpiryAhead;
    // The expiry and the points are stored before the popup is asked for, so the daily trick still
    // counts when no popup can be shown.
    engine().settings().SetString(std::string(ConstantStorage::dailyJournelDate),
                                  engine::FormatIsoLocalTime(tomorrow));
    manager.totalPoints = AddShowPoints(manager.totalPoints, pointsEarnedInThisLevel);
    PopupFactory* popups = PopupFactory::Instance();
    GeneralPopUp* popup = popups != nullptr ? popups->Activate<GeneralPopUp>() : nullptr;
    if (popup == nullptr) {
        log().Error("GamePlayScreen: no general popup for the daily trick");
        return;
    }
    popup->SetPopUpContent("Daily trick completed",
                           "You earned " + std::to_string(pointsEarnedInThisLevel) +
                               " show points. You have completed your daily trick for today. Come "
                               "back tomorrow for another trick",
                           false, [] {
                               if (ScreenFactory* screens = ScreenFactory::Instance()) {
                                   screens->Activate(kHomeScreen);
                               }
                           });
}

// ---- Focus ---------------------------------------------------------------------------------

void GamePlayScreen::ApplicatioFocusCheck(bool focus) {
    GameManager* manager = GameManager::GetInstance();
    // While a popup pauses the game the time scale is the popup's, so losing focus then changes
    // nothing. If lostFocus is already true here, the focus went before the game was paused.
    if (manager != nullptr && manager->gameState() == GameState::Pause) {
        if (focus && lostFocus) {
            // The popup holding the game took the stand-still of the lost focus as the pace to
            // go back to; with focus back, it must go back to the run's own pace instead.
            lostFocus = false;
            GiveBackRunPaceAfterPopups();
        }
        return;
    }
    if (focus) {
        // Back to the run's own pace: still slow if the hoop's jump window is open.
        lostFocus = false;
        // lostFocus is cleared first because ApplyRunTimeScale() leaves the time scale alone while
        // focus is lost; the other order would keep the game at 0.
        ApplyRunTimeScale();
    } else {
        engine().time().SetTimeScale(0.0);
        lostFocus = true;
    }
}

void GamePlayScreen::GiveBackRunPaceAfterPopups() {
    PopupFactory* popups = PopupFactory::Instance();
    if (popups == nullptr) {
        return;
    }
    // Only the first popup opened saw the run's pace; the ones above it saw it stopped.
    for (PopupBase* popup : popups->StackedPopups()) {
        if (auto* general = dynamic_cast<GeneralPopUp*>(popup)) {
            // A popup opened at time scale 0 has noted 0; this makes it 0.02 inside the jump
            // window and 1 elsewhere.
            general->tempTimeScale = slowMotion_ ? kSlowMotionTimeScale : 1.0;
            return;
        }
    }
}

// ---- HUD -----------------------------------------------------------------------------------

engine::Routine GamePlayScreen::HideNotificationLater() {
    co_await engine::WaitSeconds(2.0);
    HideNotification();
}

void GamePlayScreen::ShowNotification(const std::string& text, bool isHideOneShot) {
    hud_.SlideNotificationIn(text);
    // Cancels the hide still pending for an earlier message: one shown 1.5 seconds after the last
    // would otherwise disappear after half a second.
    StopRoutine(kNotificationFade);
    if (isHideOneShot && gameObject().activeInHierarchy()) {
        StartRoutine(HideNotificationLater(), kNotificationFade);
    }
}

void GamePlayScreen::HideNotification() {
    hud_.SlideNotificationOut();
}

void GamePlayScreen::PopTheTrickName(const Trick& trick) {
    if (trickNameText != nullptr) {
        trickNameText->gameObject().SetActive(true);
        trickNameText->SetText(trick.name);
    }
    GameManager* manager = GameManager::GetInstance();
    // Thumbnails begin with the trick type of value 1, which uses entry 0. Value 0 gives -1 and
    // fails the range check, as does a value past the list's end; the old picture then stays.
    const int index = static_cast<int>(trick.trickType) - 1;
    if (trickThumbnail != nullptr && manager != nullptr && index >= 0 &&
        index < static_cast<int>(manager->allTrickThumbnails.size())) {
        trickThumbnail->sprite = manager->allTrickThumbnails[static_cast<std::size_t>(index)];
    }
    if (trickNameText != nullptr) {
        if (auto* pop = trickNameText->gameObject().GetComponent<TweenScale>()) {
            pop->ResetToBeginning();
            pop->SetEnabled(true);
        }
    }
}

// The rider is taken off the horse before the appreciation trigger is fired, and the sound follows
// 1.3 seconds later under a name that Reset() can cancel.
void GamePlayScreen::PlayAppreciationAnimation() {
    characters_.StopTrails();
    isPerformIsDone = true;
    DetachOmbryFromDrovan();
    characters_.FireBoth(RiderParameters::appreciation.name);
    Schedule(kAppreciationAudio, 1.3, [this] { PlayAppreciationAudio(); });
}

void GamePlayScreen::PlayAppreciationAudio() {
    PlayOneShot(AudioTypes::Ombry_Thanks_Boy);
    if (audioManager != nullptr) {
        // Both sounds are requested at once; the neigh is delayed by the length of the thanks, so
        // it begins as that ends.
        audioManager->PlaySoundAfterSomeTime(
            AudioTypes::Horse_neigh,
            audioManager->GiveMeAudioDuration(AudioTypes::Ombry_Thanks_Boy));
    }
}

void GamePlayScreen::ActivateCountDown() {
    if (countDownObject != nullptr) {
        countDownObject->gameObject().SetActive(true);
        countDownObject->Activate();
    }
}

// ---- Small shared helpers ------------------------------------------------------------------

void GamePlayScreen::HideHoop() {
    SetActive(flamingHoopTransform, false);
}

// Without an audio manager the sound is skipped; OnEnable() takes the manager from the
// GameManager.
void GamePlayScreen::PlayOneShot(AudioTypes audio) {
    if (audioManager != nullptr) {
        audioManager->PlayOnshotAudios(audio);
    }
}

}  // namespace Trickfield
