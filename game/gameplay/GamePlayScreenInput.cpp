// The generic wait for one input, and the hints that go with the waits.
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/HintShake.h"
#include "game/gameplay/WrongGestureAnswer.h"

namespace Trickfield {

void GamePlayScreen::SwipeDetection(InputAction type) {
    // Nothing is decided here; a running wait judges the gesture at its next frame.
    gestures_.Receive(type);
}

void GamePlayScreen::ShakeDetection() {
    gestures_.Receive(InputAction::shake);
}

// In practice a wrong gesture changes nothing, but the player learns it was read.
void GamePlayScreen::AnswerWrongGesture() {
    const GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || manager->gameState() != GameState::PractisingTrick) {
        return;
    }
    // The hint is looked up on the container of the hint objects and is null when there is no
    // container.
    HintShake* hint = practiceGesture.mainParent != nullptr
                          ? practiceGesture.mainParent->GetComponent<HintShake>()
                          : nullptr;
    WrongGestureAnswer::Give(engine(), audioManager, hint);
}

void GamePlayScreen::GiveMeThisInput(InputAction expectedInput, const std::string& notificationText,
                                     bool isGestureRequired, bool failCheck) {
    // The old outcome is cleared before anything can return, so a caller that reads lastOutcome
    // never takes the previous wait's ending for this one, even when the screen is hidden and no
    // wait starts.
    gestures_.ForgetOutcome();
    if (!gameObject().activeInHierarchy()) {
        log().Error("GamePlayScreen: cannot wait for an input while the screen is hidden");
        return;
    }
    StartRoutine(WaitingForInput(expectedInput, notificationText, isGestureRequired, failCheck),
                 kWaitForInput);
}

std::function<bool()> GamePlayScreen::RunFailed() const {
    // The flag is read at each call, not when the function is made, so a fall during a wait is
    // noticed. The screen must outlive the returned function.
    return [this] { return isFailToPerform; };
}

std::function<bool()> GamePlayScreen::GamePaused() const {
    // gameManager has to be set before this function is called; PerformTrick and PracticeTrick see
    // to that before they start a run.
    return [this] { return gameManager->gameState() == GameState::Pause; };
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first suspension.
engine::Routine GamePlayScreen::WaitingForInput(InputAction expectedInput,
                                                std::string notificationText,
                                                bool isGestureRequired, bool failCheck) {
    if (!notificationText.empty()) {
        // The gesture hint appears only along with a text; an empty text makes the wait silent.
        if (isGestureRequired) {
            ActivateSwipeIndicatorForPractice(true, expectedInput);
        }
        ShowNotification(notificationText, false);
    }
    GestureRules rules;
    // Without failCheck no rule is set, and only the expected gesture ends the wait.
    if (failCheck) {
        rules.failed = RunFailed();
    }
    // This outcome stays local. Callers learn the ending from gestures_.lastOutcome(), which Await
    // sets as well.
    GestureOutcome outcome{};
    co_await gestures_.Await(expectedInput, rules, outcome);
    if (isGestureRequired) {
        ActivateSwipeIndicatorForPractice(false);
    }
    HideNotification();
}

engine::Routine GamePlayScreen::WaitForGenericInput(InputAction action, std::string_view text,
                                                    bool gesture, bool failCheck) {
    // On a hidden screen this starts no routine, so the loop below has no new wait to follow and
    // the outcome stays empty.
    GiveMeThisInput(action, std::string(text), gesture, failCheck);
    // Wait for the wait itself to finish, not just for its outcome: a failure is visible here
    // before the wait has tidied up, and its late tidying would hide the flow's next notice.
    while (IsRoutineRunning(kWaitForInput)) {
        co_await engine::NextFrame();
    }
}

void GamePlayScreen::ActivateSwipeIndicatorForPractice(bool isActivate, InputAction action) {
    auto show = [](engine::SceneObject* object, bool shown) {
        if (object != nullptr) {
            object->SetActive(shown);
        }
    };
    // All hints are switched off first, so at most one is visible whichever was shown before.
    show(practiceGesture.tap, false);
    show(practiceGesture.circleSwipe, false);
    show(practiceGesture.directionSwipe, false);
    show(practiceGesture.shake, false);
    if (!isActivate) {
        show(practiceGesture.mainParent, false);
        return;
    }
    const std::string angleText(HintAngleText(action));
    switch (action) {
        case InputAction::tap:
            show(practiceGesture.tap, true);
            break;
        case InputAction::shake:
            show(practiceGesture.shake, true);
            break;
        case InputAction::swipeCircle:
            show(practiceGesture.circleSwipe, true);
            break;
        default:
            // An angle text of "0" means the action has no direction to show, so the arrow stays
            // hidden though the container still appears. A text of "90" turns the arrow to 90
            // about the z axis before it is shown.
            if (angleText != "0" && practiceGesture.directionSwipe != nullptr) {
                const float angle = std::strtof(angleText.c_str(), nullptr);
                practiceGesture.directionSwipe->transform().SetEulerAngles({0.0f, 0.0f, angle});
                show(practiceGesture.directionSwipe, true);
            }
            break;
    }
    show(practiceGesture.mainParent, true);
}

void GamePlayScreen::ActivateSwipeIndicatorForPerform(bool isActivate, InputAction /*action*/,
                                                      float duration) {
    if (swipeIndicatorAnimator == nullptr) {
        return;
    }
    if (isActivate) {
        // The speed is the inverse of the duration: 2 seconds plays at 0.5, half a second at 2. A
        // duration of zero or less gives speed 0 and avoids the division.
        swipeIndicatorAnimator->speed = duration > 0.0f ? 1.0f / duration : 0.0f;
        swipeIndicatorAnimator->gameObject().SetActive(true);
    } else {
        swipeIndicatorAnimator->gameObject().SetActive(false);
    }
}

}  // namespace Trickfield
