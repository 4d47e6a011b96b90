#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/core/SavedTricks.h"

namespace Trickfield {
namespace {

// The authored catalogue, read with the same reader as saved progress.
class TricksAsset : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("HOOFSTRIDE_ASSETS");
        ASSERT_NE(assets, nullptr) << "HOOFSTRIDE_ASSETS is not set";
        std::ifstream in(std::filesystem::path(assets) / "tricks.json");
        ASSERT_TRUE(in) << "cannot open tricks.json in " << assets;
        std::ostringstream text;
        text << in.rdbuf();
        Result<RootObject> read = ReadSavedTricks(text.str());
        ASSERT_TRUE(read) << read.Error();
        tricks = std::move(read).Value().trick;
    }

    std::vector<Trick> tricks;
};

TEST_F(TricksAsset, ElevenTricksInTypeOrder) {
    ASSERT_EQ(tricks.size(), 11u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < tricks.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(tricks[i].trickType), i + 1);
        EXPECT_FALSE(tricks[i].name.empty()) << "trick " << i + 1;
        EXPECT_TRUE(names.insert(tricks[i].name).second) << tricks[i].name;
    }
}

TEST_F(TricksAsset, StepsAreDetectableInputsOfOneToThreeSecondsAddingUpToTheTotal) {
    const std::set<InputAction> detectable = {
        InputAction::swipeUp,       InputAction::swipeDown,      InputAction::swipeLeft,
        InputAction::swipeRight,    InputAction::swipeUpLeft,    InputAction::swipeUpRight,
        InputAction::swipeDownLeft, InputAction::swipeDownRight, InputAction::swipeCircle,
        InputAction::tap,           InputAction::shake};
    for (const Trick& trick : tricks) {
        ASSERT_FALSE(trick.actionAndDuration.empty()) << trick.name;
        float sum = 0.0f;  // added in step order, as SetTrickDuration does
        for (const ActionAndDuration& step : trick.actionAndDuration) {
            EXPECT_TRUE(detectable.count(step.action))
                << trick.name << ": " << ToString(step.action);
            EXPECT_GE(step.duration, 1.0f) << trick.name;
            EXPECT_LE(step.duration, 3.0f) << trick.name;
            sum += step.duration;
        }
        EXPECT_EQ(trick.totalDuration, sum) << trick.name;
    }
}

TEST_F(TricksAsset, StartersAreUnlockedSeatedAndCalm) {
    ASSERT_GE(tricks.size(), 2u);
    for (std::size_t i = 0; i < tricks.size(); ++i) {
        const bool starter = i < 2;
        EXPECT_EQ(tricks[i].isUnlocked, starter) << tricks[i].name;
        if (starter) {
            EXPECT_TRUE(tricks[i].isSittingPosture) << tricks[i].name;
            EXPECT_FALSE(tricks[i].isBalancingRequired) << tricks[i].name;
            EXPECT_EQ(tricks[i].pointsToUnlock, 0) << tricks[i].name;
        }
    }
}

TEST_F(TricksAsset, ProgressStartsAtZero) {
    for (const Trick& trick : tricks) {
        EXPECT_EQ(trick.PracticeProgress(), 0.0f) << trick.name;
        EXPECT_FALSE(trick.isReadyToPerform) << trick.name;
    }
}

// The progress screen interpolates between consecutive tricks from the second one on, so those
// thresholds and slider positions must rise strictly; the two starters both unlock at 0.
TEST_F(TricksAsset, ThresholdsRewardsAndSliderPositionsRise) {
    for (std::size_t i = 1; i < tricks.size(); ++i) {
        if (i >= 2) {
            EXPECT_GT(tricks[i].pointsToUnlock, tricks[i - 1].pointsToUnlock) << tricks[i].name;
        }
        EXPECT_GT(tricks[i].positionInTheSlider, tricks[i - 1].positionInTheSlider)
            << tricks[i].name;
        EXPECT_GT(tricks[i].reward, tricks[i - 1].reward) << tricks[i].name;
    }
}

// A new player has 250 show points and can only build routines from the two starters, which
// alternate through the five slots (A B A B A or B A B A B).
TEST_F(TricksAsset, ThirdTrickUnlocksAfterOneOrTwoStarterRoutines) {
    constexpr int kStartingPoints = 250;
    const int a = tricks[0].reward;
    const int b = tricks[1].reward;
    const int cheapestRoutine = std::min(3 * a + 2 * b, 2 * a + 3 * b);
    const int threshold = tricks[2].pointsToUnlock;
    EXPECT_GT(threshold, kStartingPoints) << "locked before the first routine";
    EXPECT_LE(threshold, kStartingPoints + 2 * cheapestRoutine) << "unlocked after two routines";
}

TEST_F(TricksAsset, FlamingHoopIsASeatedRunWithOneStep) {
    const Trick& hoop = tricks.back();
    ASSERT_EQ(hoop.trickType, TrickType::Flaming_Hoop);
    EXPECT_EQ(hoop.horseMoveType, HorseMoveType::Run);
    // The hoop is placed again at every step, so one step means one hoop to jump.
    EXPECT_EQ(hoop.actionAndDuration.size(), 1u);
    // A missed jump restarts the rider from the saddle, which fits a seated trick.
    EXPECT_TRUE(hoop.isSittingPosture);
    for (const Trick& trick : tricks) {
        if (trick.trickType != TrickType::Flaming_Hoop) {
            EXPECT_EQ(trick.horseMoveType, HorseMoveType::Trot) << trick.name;
        }
    }
}

TEST_F(TricksAsset, OneShotTricksHaveASingleStep) {
    int oneShots = 0;
    for (const Trick& trick : tricks) {
        if (trick.isOneShotAnimation) {
            ++oneShots;
            EXPECT_EQ(trick.actionAndDuration.size(), 1u) << trick.name;
        }
    }
    EXPECT_GE(oneShots, 1);
}

}  // namespace
}  // namespace Trickfield
