#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/input/InputDetector.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

// What one run leaves behind: a trick half practised, so the gameplay waits for a gesture, and a
// listener on each of the game's static events that counts what it hears.
struct Listened {
    int frames = 0;
    int backs = 0;
    int gestures = 0;
    int shakes = 0;
};

void PracticeUntilWaiting(GameHarness& game) {
    game.Frames(1);
    ASSERT_TRUE(game.Click("SkipButton")) << game.clickProblem();
    ASSERT_TRUE(game.Click(ConstantStorage::practiceBtn)) << game.clickProblem();
    ASSERT_TRUE(game.Click("Ombry_No_Hand")) << game.clickProblem();
    ASSERT_TRUE(
        game.RunUntil([] { return SwipeController::expectedInput != InputAction::none; }, 10.0));
}

void Listen(Listened& heard) {
    GameManager::UpdateHandler.Add([&heard] { ++heard.frames; });
    GameManager::BackButtonClicked.Add([&heard] { ++heard.backs; });
    SwipeController::InputEvent.Add([&heard](InputAction) { ++heard.gestures; });
    InputDetector::OnDeviceShake.Add([&heard] { ++heard.shakes; });
}

bool Owns(engine::Engine& engine, const engine::Component* component) {
    return component != nullptr && &component->engine() == &engine;
}

TEST(EnginesInTurnTest, ASecondRunStartsWithNoneOfTheFirstRunsState) {
    Listened heard;
    {
        GameHarness first;
        PracticeUntilWaiting(first);
        Listen(heard);
        first.Frames(2);
        first.Back();
        ASSERT_GT(heard.frames, 0) << "the listeners hear the run they were added in";
        ASSERT_EQ(heard.backs, 1);
    }
    const Listened afterFirst = heard;

    GameHarness second;
    second.Frames(1);
    EXPECT_EQ(SwipeController::expectedInput, InputAction::none);
    EXPECT_EQ(GameManager::GetInstance(), &second.gameManager());
    EXPECT_TRUE(Owns(second.engine(), ScreenFactory::Instance()));
    EXPECT_TRUE(Owns(second.engine(), PopupFactory::Instance()));
    EXPECT_TRUE(Owns(second.engine(), &AdobeAnalyticsManager::GetInstance(second.engine())));

    // The first run's listeners are gone with it: nothing of the second run reaches them.
    second.Frames(5);
    second.Back();
    second.Shake();
    PracticeUntilWaiting(second);
    second.DoExpected();
    second.Frames(5);
    EXPECT_EQ(heard.frames, afterFirst.frames);
    EXPECT_EQ(heard.backs, afterFirst.backs);
    EXPECT_EQ(heard.gestures, afterFirst.gestures);
    EXPECT_EQ(heard.shakes, afterFirst.shakes);
}

TEST(EnginesInTurnTest, TwoEnginesAliveAtOnceEachKeepTheirOwnState) {
    auto practising = std::make_unique<GameHarness>();
    PracticeUntilWaiting(*practising);
    const InputAction awaited = SwipeController::expectedInput.of(practising->services());
    ASSERT_NE(awaited, InputAction::none);

    GameHarness idle;
    idle.Frames(3);
    EXPECT_EQ(SwipeController::expectedInput.of(idle.services()), InputAction::none);
    EXPECT_EQ(SwipeController::expectedInput.of(practising->services()), awaited);
    EXPECT_EQ(GameManager::GetInstance(), &idle.gameManager());

    // The practising game goes on with its own wait while the idle one stays idle.
    practising->DoExpected();
    practising->Frames(3);
    EXPECT_EQ(SwipeController::expectedInput.of(idle.services()), InputAction::none);

    // Ending the older engine leaves the younger one whole.
    practising.reset();
    idle.Frames(3);
    EXPECT_EQ(GameManager::GetInstance(), &idle.gameManager());
    EXPECT_TRUE(Owns(idle.engine(), ScreenFactory::Instance()));
}

}  // namespace
}  // namespace Trickfield
