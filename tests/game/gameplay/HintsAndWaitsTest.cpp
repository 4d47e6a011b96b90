// The gameplay screen's input waits, hints, notification bar and buttons.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "GameplayWorld.h"
#include "engine/anim/AnimationController.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/GestureWait.h"
#include "game/gameplay/SwipeDirectionEffect.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/tween/TweenPositionAdvanced.h"

namespace Trickfield {
namespace {

// Puts the gameplay screen up through the factory and runs one frame before each test body, so the
// tests start with the screen active but no practice or wait begun.
class HintsAndWaitsTest : public GameplayWorld {
protected:
    HintsAndWaitsTest() {
        ScreenFactory::Instance()->Activate<GamePlayScreen>();
        game.Frames(1);
    }

    std::vector<std::string> ShownHints() {
        std::vector<std::string> shown;
        // The result follows the order of this list, not the order of activation, so expected
        // vectors must name "mainParent" first.
        for (const char* name : {"mainParent", "directionSwipe", "circleSwipe", "shake", "tap"}) {
            if (game.IsActive(name)) {
                shown.push_back(name);
            }
        }
        return shown;
    }
};

// Records every wrong gesture the screen's waits report, as (expected, given).
struct WrongGestures {
    using Seen = std::vector<std::pair<InputAction, InputAction>>;
    // The handler captures this, so the recorder must stay at one address while subscribed. That
    // is why copying is deleted and the destructor removes the handler. The waits object must
    // outlive the recorder, which holds it by reference.
    explicit WrongGestures(GestureWait& waits) : waits_(waits) {
        token_ = waits_.WrongGesture.Add([this](InputAction expected, InputAction given) {
            seen.emplace_back(expected, given);
        });
    }
    ~WrongGestures() { waits_.WrongGesture.Remove(token_); }
    WrongGestures(const WrongGestures&) = delete;
    WrongGestures& operator=(const WrongGestures&) = delete;

    Seen seen;

private:
    GestureWait& waits_;
    engine::EventToken token_ = 0;
};

struct HintCase {
    InputAction action;
    std::vector<std::string> shown;
    float arrowDegrees;  // only read when the arrow is shown
};

TEST_F(HintsAndWaitsTest, EachActionShowsItsOwnHint) {
    using V = std::vector<std::string>;
    // Angles run counterclockwise from the right: up is 90, left 180, down 270. Right is expected
    // at 1 degree, and with a tolerance of 0.001 an arrow at 0 would fail. The counterclockwise
    // circle and none have no hint of their own, so only the parent shows.
    const std::vector<HintCase> cases = {
        {InputAction::swipeUp, V{"mainParent", "directionSwipe"}, 90.0f},
        {InputAction::swipeDown, V{"mainParent", "directionSwipe"}, 270.0f},
        {InputAction::swipeLeft, V{"mainParent", "directionSwipe"}, 180.0f},
        {InputAction::swipeRight, V{"mainParent", "directionSwipe"}, 1.0f},
        {InputAction::swipeUpRight, V{"mainParent", "directionSwipe"}, 45.0f},
        {InputAction::swipeDownRight, V{"mainParent", "directionSwipe"}, 315.0f},
        {InputAction::swipeUpLeft, V{"mainParent", "directionSwipe"}, 135.0f},
        {InputAction::swipeDownLeft, V{"mainParent", "directionSwipe"}, 225.0f},
        {InputAction::swipeCircleCC, V{"mainParent"}, 0.0f},
        {InputAction::none, V{"mainParent"}, 0.0f},
        {InputAction::swipeCircle, V{"mainParent", "circleSwipe"}, 0.0f},
        {InputAction::shake, V{"mainParent", "shake"}, 0.0f},
        {InputAction::tap, V{"mainParent", "tap"}, 0.0f},
    };
    for (const HintCase& hint : cases) {
        SCOPED_TRACE(std::string(ToString(hint.action)));
        screen().ActivateSwipeIndicatorForPractice(true, hint.action);
        EXPECT_EQ(ShownHints(), hint.shown);
        if (game.IsActive("directionSwipe")) {
            EXPECT_NEAR(screen().practiceGesture.directionSwipe->transform().eulerAngles().z,
                        hint.arrowDegrees, 1e-3f);
        }
        // Switching off must hide the parent as well as the hint. Checking it after each case also
        // keeps a leftover hint from helping the next case pass.
        screen().ActivateSwipeIndicatorForPractice(false);
        EXPECT_TRUE(ShownHints().empty());
    }
}

// Every hint sits low on the screen, where the thumb is: wholly below the rider in the saddle.
TEST_F(HintsAndWaitsTest, HintsStayBelowTheRider) {
    screen().ActivateCharecters(true);
    const glm::vec2 size(1080.0f, 1920.0f);
    const engine::Camera* camera = game.scene().FindObjectOfType<SwipeController>()->maincam;
    ASSERT_NE(camera, nullptr);
    // Screen y grows upward, so a hint lies below the rider when its top edge has a smaller y than
    // this point.
    const float riderFeet = camera->WorldToScreenPoint(screen().characterSupport->position()).y;
    for (const InputAction action :
         {InputAction::swipeUp, InputAction::swipeDown, InputAction::swipeUpLeft,
          InputAction::swipeCircle, InputAction::tap, InputAction::shake}) {
        SCOPED_TRACE(std::string(ToString(action)));
        screen().ActivateSwipeIndicatorForPractice(true, action);
        game.Frames(30);
        float top = 0.0f;
        // Measures what the last frame really drew: the highest edge among the elements whose
        // source sits under the hint parent. Elements without a source cannot be placed in the
        // hierarchy and are passed over.
        for (const engine::UIElement& element : game.drawn().ui) {
            if (element.source != nullptr &&
                element.source->transform().IsChildOf(
                    screen().practiceGesture.mainParent->transform())) {
                top = std::max(top, element.rect.max.y);
            }
        }
        // If nothing matched, top would stay 0 and pass both upper limits below, so this check
        // gives them their meaning.
        EXPECT_GT(top, 0.0f) << "something is drawn";
        EXPECT_LT(top, riderFeet);
        EXPECT_LT(top, 0.5f * size.y);
        screen().ActivateSwipeIndicatorForPractice(false);
    }
}

// A wrong swipe is reported once and leaves the wait and its expected input as they were. The
// right swipe ends the wait, clears the expected input and hides the hint without adding a report.
TEST_F(HintsAndWaitsTest, GenericWaitIgnoresOtherInputsUntilTheExpectedOne) {
    const WrongGestures wrong(screen().gestures());
    screen().GiveMeThisInput(InputAction::swipeLeft, "Swipe left");
    EXPECT_EQ(SwipeController::expectedInput, InputAction::swipeLeft);
    EXPECT_TRUE(game.ShowsText("Swipe left"));
    EXPECT_EQ(ShownHints(), (std::vector<std::string>{"mainParent", "directionSwipe"}));

    game.Swipe(InputAction::swipeRight);
    game.Frames(2);
    EXPECT_FALSE(screen().gestures().arrived());
    EXPECT_EQ(SwipeController::expectedInput, InputAction::swipeLeft);
    EXPECT_EQ(wrong.seen, (WrongGestures::Seen{{InputAction::swipeLeft, InputAction::swipeRight}}));

    game.Swipe(InputAction::swipeLeft);
    EXPECT_TRUE(screen().gestures().arrived());
    EXPECT_EQ(SwipeController::expectedInput, InputAction::none);
    EXPECT_TRUE(ShownHints().empty());
    EXPECT_EQ(wrong.seen.size(), 1u);
}

TEST_F(HintsAndWaitsTest, PracticeStepWaitsOnThroughAWrongGestureThatItReports) {
    const WrongGestures wrong(screen().gestures());
    Practice(TrickType::Ombry_No_Hand);
    Give(InputAction::swipeUp);
    // isFailToPerform stays set until the rider is up, so an awaited input alone does not prove
    // that the trick has begun. Balancing meanwhile keeps a fall from setting the flag again.
    ASSERT_TRUE(BalanceUntil([&] { return ExpectsInput() && !screen().isFailToPerform; }, 10.0));
    const InputAction step = SwipeController::expectedInput;
    // The wrong gesture is derived from the step, so it differs whatever the trick asks for: a
    // step of swipeDown gets swipeUp, and any other step gets swipeDown.
    const InputAction other =
        step == InputAction::swipeDown ? InputAction::swipeUp : InputAction::swipeDown;
    game.Swipe(other);
    game.Frames(2);
    EXPECT_EQ(wrong.seen, (WrongGestures::Seen{{step, other}}));
    EXPECT_EQ(SwipeController::expectedInput, step);
    EXPECT_FALSE(screen().isFailToPerform);
}

TEST_F(HintsAndWaitsTest, AStoppedWaitReportsNoLaterGesture) {
    const WrongGestures wrong(screen().gestures());
    screen().GiveMeThisInput(InputAction::swipeLeft, "Swipe left");
    screen().Reset();
    // Reset leaves the recogniser listening, so the swipe is still recognised.
    game.Swipe(InputAction::swipeRight);
    game.Frames(2);
    // Shows that the swipe did reach the recogniser, so the empty record below comes from the
    // stopped wait and not from a missed gesture.
    EXPECT_EQ(screen().gestures().lastInput(), InputAction::swipeRight);
    EXPECT_TRUE(wrong.seen.empty());
}

// The last argument of GiveMeThisInput decides what a fall does to a wait. With it, the wait
// routine stops and the expected input returns to none. Without it, the routine keeps waiting for
// swipeDown. In neither case does the input count as arrived.
TEST_F(HintsAndWaitsTest, FailCheckEndsTheWaitOnAFailureOnlyWhenAsked) {
    for (const bool failCheck : {false, true}) {
        SCOPED_TRACE(failCheck ? "with fail check" : "without fail check");
        // The first pass leaves the flag set. Unless it is cleared, the second wait would begin
        // already failed instead of failing midway.
        screen().isFailToPerform = false;
        screen().GiveMeThisInput(InputAction::swipeDown, "Swipe down to sit", false, failCheck);
        game.Frames(2);
        screen().isFailToPerform = true;  // a fall while waiting
        game.Frames(2);
        EXPECT_FALSE(screen().gestures().arrived());
        EXPECT_EQ(screen().IsRoutineRunning(GamePlayScreen::kWaitForInput), !failCheck);
        EXPECT_EQ(SwipeController::expectedInput,
                  failCheck ? InputAction::none : InputAction::swipeDown);
        // Without the fail check the wait is still running here, and it must be stopped before the
        // next pass starts its own.
        screen().Reset();
    }
}

// A shake during a wait for a swipe must not even be recorded as the last input, unlike a wrong
// swipe, which is recorded and reported.
TEST_F(HintsAndWaitsTest, ShakeCountsOnlyWhileOneIsExpected) {
    screen().GiveMeThisInput(InputAction::swipeUp, "Swipe up");
    game.Shake();
    game.Frames(1);
    EXPECT_EQ(screen().gestures().lastInput(), InputAction::none);
    screen().Reset();
    game.Seconds(1.0);  // past the detector's interval between two shakes

    screen().GiveMeThisInput(InputAction::shake, "Shake");
    EXPECT_EQ(ShownHints(), (std::vector<std::string>{"mainParent", "shake"}));
    game.Shake();
    game.Frames(1);
    EXPECT_TRUE(screen().gestures().arrived());
}

// The first notice is due to fade at 2 s, but the second replaces it at 1 s and asks for no fade.
// At 4 s the bar must still be fully in, so showing a notice has to cancel the fade left by the
// one before. The third then fades normally: still in after 1.9 s, and after 2.9 s reversed and
// back at its start.
TEST_F(HintsAndWaitsTest, PersistentNotificationOutlivesAnEarlierFade) {
    TweenPositionAdvanced& bar = *screen().notificationBar;
    screen().ShowNotification("first");  // fades after 2 s
    game.Seconds(1.0);
    screen().ShowNotification("second", false);
    game.Seconds(3.0);
    EXPECT_EQ(screen().nofificationText->text(), "second");
    EXPECT_EQ(bar.direction(), UITweener::Direction::Forward);
    EXPECT_NEAR(glm::distance(bar.value(), bar.To()), 0.0f, 1e-3f);

    screen().ShowNotification("third");
    game.Seconds(1.9);
    EXPECT_EQ(bar.direction(), UITweener::Direction::Forward);
    game.Seconds(1.0);
    EXPECT_EQ(bar.direction(), UITweener::Direction::Reverse);
    EXPECT_NEAR(glm::distance(bar.value(), bar.From()), 0.0f, 1e-3f);
}

// The bar slides down from above the screen and must come to rest where the player reads it,
// wholly on the screen, in the upper part.
TEST_F(HintsAndWaitsTest, ShownNotificationRestsOnTheScreen) {
    const glm::vec2 screenSize{1080.0f, 1920.0f};
    // Measured anew at each call, because the label moves with the bar.
    const auto place = [&] {
        return engine::UIRect::OnScreen(screen().nofificationText->gameObject(), screenSize);
    };
    screen().ShowNotification("Swipe up to start", false);
    game.Seconds(1.0);
    const engine::UIRect shown = place();
    EXPECT_GE(shown.min.x, 0.0f);
    EXPECT_LE(shown.max.x, screenSize.x);
    EXPECT_GE(shown.min.y, screenSize.y * 0.5f);
    EXPECT_LE(shown.max.y, screenSize.y);

    screen().HideNotification();
    game.Seconds(1.0);
    // The label's bottom edge must be at or above 1920, so that no part of it shows.
    EXPECT_GE(place().min.y, screenSize.y) << "a hidden bar waits above the screen";
}

// Samples the start point of set1 on each frame and notes it only when it changes, so legs holds
// one entry per leg however many frames a leg lasts. At least four entries are needed to see pos1
// and pos2 alternate twice.
TEST_F(HintsAndWaitsTest, ArrowsRunTheirLegsInTurn) {
    screen().ActivateSwipeIndicatorForPractice(true, InputAction::swipeUp);
    auto* effect = screen().practiceGesture.directionSwipe->GetComponent<SwipeDirectionEffect>();
    ASSERT_NE(effect, nullptr);
    std::vector<engine::Transform*> legs{effect->set1->from};
    for (int frame = 0; frame < 240; ++frame) {
        game.Frames(1);
        if (effect->set1->from != legs.back()) {
            legs.push_back(effect->set1->from);
        }
    }
    ASSERT_GE(legs.size(), 4u);
    EXPECT_EQ(legs[0], effect->pos1);
    EXPECT_EQ(legs[1], effect->pos2);
    EXPECT_EQ(legs[2], effect->pos1);
    EXPECT_EQ(legs[3], effect->pos2);
}

TEST_F(HintsAndWaitsTest, TimerRingSweepsFromFullToEmptyAndAgain) {
    engine::SceneObject& indicator = *game.FindAny("swipeIndicatorAnimator");
    indicator.SetActive(true);
    engine::Image& ring = *game.FindAny("timerImage")->GetComponent<engine::Image>();
    game.Frames(1);
    EXPECT_FLOAT_EQ(ring.fillAmount(), 1.0f);
    // One 0.01 s step per frame at 60 frames per second.
    game.Frames(50);
    // Fifty steps of 0.01 take the ring from 1 to about 0.5. The tolerance is just over one step,
    // so being one frame early or late still passes.
    EXPECT_NEAR(ring.fillAmount(), 0.5f, 0.011f);
    float lowest = ring.fillAmount();
    bool wrapped = false;
    for (int frame = 0; frame < 60 && !wrapped; ++frame) {
        game.Frames(1);
        // A refill shows as a jump of more than half the ring above the lowest fill so far, such
        // as from 0.01 to 1. The comparison comes before the minimum is updated, and the refilled
        // value cannot lower it, so lowest keeps the last fill before the restart.
        wrapped = ring.fillAmount() > lowest + 0.5f;
        lowest = std::min(lowest, ring.fillAmount());
    }
    EXPECT_TRUE(wrapped);
    // The ring must come within about one step of empty before it starts again.
    EXPECT_LT(lowest, 0.011f);
}

// Walks one practice through its buttons. Closing and answering "no" leaves the practice in place,
// retry puts it back to waiting for the starting swipe, and home leaves for the home screen with
// the player returned to the reference position.
TEST_F(HintsAndWaitsTest, ButtonsRetryLeaveAndClose) {
    screen().PracticeTrick(TrickType::Ombry_No_Hand);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(game.RunUntil([&] { return !screen().isFailToPerform; }, 10.0));

    ASSERT_TRUE(game.Click("CloseButton"));
    EXPECT_TRUE(game.ShowsText("Exit Practice?"));
    ASSERT_TRUE(game.Click("noButton"));
    game.Frames(1);

    // The group is switched on by hand before each of the two clicks, so the test does not depend
    // on the run having shown these buttons.
    screen().hudGroup2->SetActive(true);
    ASSERT_TRUE(game.Click("RetryButton"));
    EXPECT_TRUE(screen().isFailToPerform);
    EXPECT_TRUE(game.ShowsText("Swipe up to start"));
    EXPECT_EQ(game.gameManager().gameState(), GameState::PractisingTrick);

    screen().hudGroup2->SetActive(true);
    ASSERT_TRUE(game.Click("HomeButton"));
    game.Frames(1);
    EXPECT_FALSE(game.IsActive("GamePlayScreen"));
    EXPECT_TRUE(game.IsActive("HomeScreen"));
    EXPECT_FALSE(game.IsActive("drovantransform"));
    EXPECT_EQ(screen().playerTransform->position(), screen().playerPostionref->position());
}

TEST_F(HintsAndWaitsTest, ReenteringStartsFromTheGroundAfterAFall) {
    screen().PracticeTrick(TrickType::Arabesque);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(game.RunUntil([&] { return !screen().isFailToPerform; }, 10.0));
    Give(InputAction::swipeUp);
    Give(InputAction::swipeUp);
    // Held tilt with RunUntil, which does not balance, lets the lean grow until she falls. The
    // earlier Give calls balance while they wait, so the fall comes from this tilt.
    game.Tilt(1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 3.0));
    game.Tilt(0.0f);
    // Waits for the restart prompt, so the screen is left with the fall fully played out and its
    // state at its furthest from a new start.
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 10.0));

    ScreenFactory::Instance()->Deactivate<GamePlayScreen>();
    game.Frames(1);
    Practice(TrickType::Ombry_No_Hand);
    // The prompt must say "start", not "restart", which shows that nothing of the fall was carried
    // into the new practice.
    EXPECT_TRUE(game.ShowsText("Swipe up to start"));
    Give(InputAction::swipeUp);
    // The latest trigger being the climb shows that the rider mounts from the ground again rather
    // than resuming in the saddle.
    EXPECT_EQ(rider().firedTriggers().back().name, "ClimbToHorse");
}

}  // namespace
}  // namespace Trickfield
