/*
 * Checks how a manager class gets its instance for a scene: an active one already there is used,
 * otherwise an object named after the class is created and set up. ScoreBoard counts its
 * InitManager calls, which tells the two ways apart: 1 for an instance made on demand, 0 for one
 * the scene had placed.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/TypeName.h"
#include "game/ui/pool/AutoSingletonManager.h"

namespace Trickfield {

// A manager as a game feature would write one; it counts its set-ups.
class ScoreBoard : public AutoSingletonManager<ScoreBoard> {
public:
    int initCount = 0;

private:
    void InitManager() override { ++initCount; }
};

}  // namespace Trickfield

namespace {

using Trickfield::ScoreBoard;

class AutoSingletonManagerTest : public EngineFixture {};

TEST_F(AutoSingletonManagerTest, CreatesAnObjectNamedAfterTheClassOnlyWhenNoneExists) {
    ScoreBoard& board = ScoreBoard::Instance(scene());
    engine::SceneObject* created = scene().Find("ScoreBoard");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetComponent<ScoreBoard>(), &board);
    EXPECT_EQ(board.initCount, 1);

    EXPECT_EQ(&ScoreBoard::Instance(scene()), &board);
    EXPECT_EQ(board.initCount, 1) << "InitManager runs once";
    // The second call added no object; the scene still holds just the one made by the first.
    EXPECT_EQ(scene().objects().size(), 1u);
}

TEST_F(AutoSingletonManagerTest, FindsTheFirstActiveOneInTheScene) {
    auto& hidden = scene().CreateObject("hidden");
    hidden.AddComponent<ScoreBoard>();
    // Created first but inactive, so the search passes over it and takes board, which precedes
    // second.
    hidden.SetActive(false);
    auto& placed = scene().CreateObject("board").AddComponent<ScoreBoard>();
    scene().CreateObject("second").AddComponent<ScoreBoard>();

    EXPECT_EQ(&ScoreBoard::Instance(scene()), &placed);
    // No object bears the class name, so the call found a manager and did not create one.
    EXPECT_EQ(scene().Find("ScoreBoard"), nullptr);
}

TEST_F(AutoSingletonManagerTest, AnInstanceTheSceneCreatesIsTakenWithoutInitManager) {
    auto& placed = scene().CreateObject("board").AddComponent<ScoreBoard>();
    EXPECT_EQ(&ScoreBoard::Instance(scene()), &placed);
    EXPECT_EQ(placed.initCount, 0);
}

TEST_F(AutoSingletonManagerTest, ADestroyedInstanceIsReplacedByANewOne) {
    ScoreBoard& first = ScoreBoard::Instance(scene());
    scene().Destroy(first.gameObject());
    // After this frame the first manager is gone, so the next call finds none and creates another,
    // whose own count goes from 0 to 1.
    Frames(1);
    ScoreBoard& second = ScoreBoard::Instance(scene());
    EXPECT_EQ(second.initCount, 1);
    EXPECT_EQ(scene().Find("ScoreBoard")->GetComponent<ScoreBoard>(), &second);
}

TEST(ShortTypeNameTest, TheSingletonsObjectIsNamedAfterTheClassAlone) {
    EXPECT_EQ(engine::ShortTypeName(typeid(ScoreBoard)), "ScoreBoard");
}

}  // namespace
