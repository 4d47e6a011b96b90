#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

// Focus lost in a practice, the exit popup opened, focus back, the popup answered "no": the
// practice must go on at its own pace, not stand still for good.
TEST(FocusUnderPopupTest, FocusRegainedUnderTheExitPopupLetsThePracticeRunOnAfterIt) {
    GameHarness game;
    game.Frames(1);
    ASSERT_TRUE(game.Click("SkipButton")) << game.clickProblem();
    ASSERT_TRUE(game.Click(ConstantStorage::practiceBtn)) << game.clickProblem();
    ASSERT_TRUE(game.Click("Ombry_No_Hand")) << game.clickProblem();
    ASSERT_TRUE(
        game.RunUntil([] { return SwipeController::expectedInput != InputAction::none; }, 10.0));

    game.Focus(false);
    game.Frames(2);
    ASSERT_EQ(game.engine().time().timeScale(), 0.0);
    game.Back();
    game.Frames(2);
    ASSERT_EQ(game.gameManager().gameState(), GameState::Pause) << "the exit popup is up";
    game.Focus(true);
    game.Frames(2);
    EXPECT_EQ(game.engine().time().timeScale(), 0.0) << "the popup still holds the game";

    ASSERT_TRUE(game.Click("noButton")) << game.clickProblem();
    game.Frames(2);
    EXPECT_EQ(game.gameManager().gameState(), GameState::PractisingTrick);
    EXPECT_EQ(game.engine().time().timeScale(), 1.0);
}

// The same, answered "yes": the player is back in the menus, which must not stay frozen once the
// focus returns there.
TEST(FocusUnderPopupTest, LeavingThePracticeWithoutFocusLeavesTheMenusRunningOnceFocusReturns) {
    GameHarness game;
    game.Frames(1);
    ASSERT_TRUE(game.Click("SkipButton")) << game.clickProblem();
    ASSERT_TRUE(game.Click(ConstantStorage::practiceBtn)) << game.clickProblem();
    ASSERT_TRUE(game.Click("Ombry_No_Hand")) << game.clickProblem();
    ASSERT_TRUE(
        game.RunUntil([] { return SwipeController::expectedInput != InputAction::none; }, 10.0));
    game.Focus(false);
    game.Frames(2);
    game.Back();
    game.Frames(2);
    ASSERT_TRUE(game.Click("yesButton")) << game.clickProblem();
    game.Frames(2);
    ASSERT_NE(game.gameManager().gameState(), GameState::PractisingTrick);
    game.Focus(true);
    game.Frames(2);
    EXPECT_EQ(game.engine().time().timeScale(), 1.0);
}

}  // namespace
}  // namespace Trickfield
