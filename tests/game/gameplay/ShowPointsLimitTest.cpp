// The show points at the top of their range: every addition holds there instead of wrapping.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/Trick.h"
#include "game/gameplay/GamePlayScreen.h"

namespace Trickfield {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class ShowPointsLimitTest : public GameplayWorld {
protected:
    // The -1 default makes a total that was never written differ from a stored one, so the checks
    // against kMax can't pass on a missing key.
    int StoredTotal() {
        return game.engine().settings().GetInt(std::string(ConstantStorage::totalScore), -1);
    }
};

TEST_F(ShowPointsLimitTest, TheDailyTrickAtTheTopKeepsTheTop) {
    // Starting ten short of the limit means a reward above 10 would overflow a plain int addition.
    game.gameManager().totalPoints = kMax - 10;
    Perform({TrickType::Side_Hang_and_Wave}, GameState::DailyJournal);
    ASSERT_TRUE(PlayUntil([&] { return game.ShowsText("Daily trick completed"); }, 60.0));
    EXPECT_EQ(game.gameManager().totalPoints, kMax);
    // The total in memory is checked first; the stored copy is read only after one more frame has
    // run.
    game.Frames(1);
    EXPECT_EQ(StoredTotal(), kMax);
}

TEST_F(ShowPointsLimitTest, ARoutineOfHugeRewardsHoldsItsSumAtTheLimit) {
    for (TrickType type : {TrickType::Ombry_No_Hand, TrickType::Side_Hang_and_Wave}) {
        // Each reward alone is one below the limit, so only adding the second takes the sum, 2 *
        // kMax - 2, past it.
        trick(type).reward = kMax - 1;
    }
    Perform({TrickType::Ombry_No_Hand, TrickType::Side_Hang_and_Wave});
    ASSERT_TRUE(PlayUntil([&] { return game.IsActive("ResultScreen"); }, 120.0));
    EXPECT_EQ(screen().pointsEarnedInThisLevel, kMax);
    EXPECT_EQ(game.gameManager().totalPoints, kMax);
    game.Frames(1);
    EXPECT_EQ(StoredTotal(), kMax);
}

}  // namespace
}  // namespace Trickfield
