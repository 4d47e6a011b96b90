// Waiting for the player's inputs, and the hints that go with the waits.
#include <cstdlib>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/HintShake.h"
#include "game/gameplay/WrongGestureAnswer.h"
#include "game/input/SwipeController.h"

namespace Trickfield {

void GamePlayScreen::SwipeDetection(InputAction type) {
    // In practice a wrong gesture changes nothing, but the player learns it was read.
    const GameManager* manager = GameManager::GetInstance();
    if (manager != nullptr && manager->gameState() == GameState::PractisingTrick &&
        WrongGestureAnswer::IsWrong(SwipeController::expectedInput, type)) {
        WrongGestureAnswer::Give(engine(), audioManager,
                                 practiceGesture.mainParent != nullptr
                                     ? practiceGesture.mainParent->GetComponent<HintShake>()
                                     : nullptr);
    }
    currentInput = type;
}

void GamePlayScreen::ShakeDetection() {
    currentInput = InputAction::shake;
}

void GamePlayScreen::GiveMeThisInput(InputAction expectedInput, const std::string& notificationText,
                                     bool isGestureRequired, bool failCheck) {
    isRecievedExpectedInput = false;
    if (!gameObject().activeInHierarchy()) {
        log().Error("GamePlayScreen: cannot wait for an input while the screen is hidden");
        return;
    }
    StartRoutine(WaitingForInput(expectedInput, notificationText, isGestureRequired, failCheck),
                 kWaitForInput);
}

engine::Routine GamePlayScreen::WaitingForInput(InputAction expectedInput,
                                                std::string notificationText,
                                                bool isGestureRequired, bool failCheck) {
    currentInput = InputAction::none;
    SwipeController::expectedInput = expectedInput;
    if (!notificationText.empty()) {
        if (isGestureRequired) {
            ActivateSwipeIndicatorForPractice(true, expectedInput);
        }
        ShowNotification(notificationText, false);
    }
    while (!FinishWaitIfDone(expectedInput, isGestureRequired, failCheck)) {
        co_await engine::NextFrame();
    }
}

bool GamePlayScreen::FinishWaitIfDone(InputAction expectedInput, bool isGestureRequired,
                                      bool failCheck) {
    const bool arrived = currentInput == expectedInput;
    if (!arrived && !(failCheck && isFailToPerform)) {
        return false;
    }
    if (isGestureRequired) {
        ActivateSwipeIndicatorForPractice(false);
    }
    HideNotification();
    isRecievedExpectedInput = arrived;
    SwipeController::expectedInput = InputAction::none;
    return true;
}

engine::Routine GamePlayScreen::WaitForGenericInput(InputAction action, std::string text,
                                                    bool gesture, bool failCheck) {
    GiveMeThisInput(action, text, gesture, failCheck);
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
        swipeIndicatorAnimator->speed = duration > 0.0f ? 1.0f / duration : 0.0f;
        swipeIndicatorAnimator->gameObject().SetActive(true);
    } else {
        swipeIndicatorAnimator->gameObject().SetActive(false);
    }
}

}  // namespace Trickfield
