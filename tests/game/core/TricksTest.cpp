/*
 * Checks how a trick's practice progress, total duration and ready flag depend on each other, and
 * how the operations on the whole catalogue change them. The flag is worked out when
 * SetPracticeProgress runs, so a new totalDuration leaves it as it was until progress is written
 * again.
 */
#include "game/core/Tricks.h"

#include <gtest/gtest.h>

#include <vector>

namespace Trickfield {
namespace {

// SetPracticeProgress compares against totalDuration, so the tests build a trick with its total
// before they write progress.
Trick MakeTrick(TrickType type, bool unlocked, float totalDuration = 3.0f) {
    Trick trick;
    trick.trickType = type;
    trick.isUnlocked = unlocked;
    trick.totalDuration = totalDuration;
    return trick;
}

TEST(Trick, NewTrickDefaults) {
    const Trick trick;
    EXPECT_EQ(trick.totalDuration, 3.0f);
    EXPECT_TRUE(trick.isBalancingRequired);
    EXPECT_FALSE(trick.isReadyToPerform);
    EXPECT_EQ(trick.PracticeProgress(), 0.0f);
    EXPECT_EQ(trick.horseMoveType, HorseMoveType::Trot);
}

TEST(Trick, ProgressIsCappedAndReadyExactlyAtTheTotal) {
    struct Case {
        float written;
        float stored;
        bool ready;
    };
    const Case cases[] = {
        {5.0f, 3.0f, true},                          // above: capped
        {3.0f, 3.0f, true},                          // exactly the total
        {2.9f, 2.9f, false},                         // just below
        {0.0f, 0.0f, false}, {-1.5f, -1.5f, false},  // no lower bound
    };
    for (const Case& c : cases) {
        // A new trick for each case, so that a flag left over from the one before cannot decide
        // the result.
        Trick trick = MakeTrick(TrickType::Arabesque, true, 3.0f);
        trick.SetPracticeProgress(c.written);
        EXPECT_EQ(trick.PracticeProgress(), c.stored) << "wrote " << c.written;
        EXPECT_EQ(trick.isReadyToPerform, c.ready) << "wrote " << c.written;
    }
}

TEST(Trick, WritingLessProgressClearsTheReadyFlag) {
    Trick trick = MakeTrick(TrickType::Arabesque, true, 3.0f);
    trick.SetPracticeProgress(3.0f);
    ASSERT_TRUE(trick.isReadyToPerform);
    trick.SetPracticeProgress(1.0f);
    EXPECT_FALSE(trick.isReadyToPerform);
}

TEST(Tricks, ClearSavedDataKeepsOnlyTheStartersFlagsAndZeroesProgress) {
    Tricks tricks;
    tricks.trick = {MakeTrick(TrickType::Ombry_No_Hand, true),
                    MakeTrick(TrickType::Side_Hang_and_Wave, false),
                    MakeTrick(TrickType::Stand_Up, true), MakeTrick(TrickType::Flaming_Hoop, true)};
    // Fills progress up so that each trick starts out ready and the reset has something to undo.
    for (Trick& trick : tricks.trick) {
        trick.SetPracticeProgress(trick.totalDuration);
    }

    tricks.ClearSavedData();

    // Trick 2 was locked before and stays so: the reset keeps a starter's flag but does not switch
    // it on. The two later tricks lose theirs.
    const bool expectedUnlocked[] = {true, false, false, false};
    for (std::size_t i = 0; i < tricks.trick.size(); ++i) {
        EXPECT_EQ(tricks.trick[i].isUnlocked, expectedUnlocked[i]) << "trick " << i + 1;
        EXPECT_EQ(tricks.trick[i].PracticeProgress(), 0.0f) << "trick " << i + 1;
        EXPECT_FALSE(tricks.trick[i].isReadyToPerform) << "trick " << i + 1;
    }
}

// Ready means that progress is not below the total, and after the reset 0 is not below 0.
TEST(Tricks, ClearSavedDataLeavesATrickWithoutDurationReady) {
    Tricks tricks;
    tricks.trick = {MakeTrick(TrickType::Ombry_No_Hand, true, 0.0f)};
    tricks.ClearSavedData();
    EXPECT_TRUE(tricks.trick[0].isReadyToPerform);
    EXPECT_TRUE(tricks.trick[0].isUnlocked);
}

TEST(Tricks, SetTrickDurationSumsTheStepsAndLeavesProgressAlone) {
    Tricks tricks;
    tricks.trick = {MakeTrick(TrickType::Ombry_No_Hand, true, 9.0f),
                    MakeTrick(TrickType::Side_Hang_and_Wave, true, 9.0f)};
    tricks.trick[0].actionAndDuration = {{InputAction::swipeUp, 1.5f}, {InputAction::tap, 2.0f}};
    tricks.trick[0].SetPracticeProgress(9.0f);  // ready at the old, longer total

    // The new total is 1.5 + 2.0 = 3.5, below the stored progress of 9. Nothing is capped or
    // recomputed here; that waits for the next SetPracticeProgress.
    tricks.SetTrickDuration();

    EXPECT_EQ(tricks.trick[0].totalDuration, 3.5f);
    EXPECT_EQ(tricks.trick[0].PracticeProgress(), 9.0f);
    EXPECT_TRUE(tricks.trick[0].isReadyToPerform);
    EXPECT_EQ(tricks.trick[1].totalDuration, 0.0f);  // no steps
}

TEST(Tricks, UnlockAllTricksCompletesEveryTrick) {
    Tricks tricks;
    tricks.trick = {MakeTrick(TrickType::Ombry_No_Hand, false, 3.5f),
                    MakeTrick(TrickType::Stand_Up, false, 5.0f)};
    // A start below zero shows that progress is set to the total of 5, not raised by it, which
    // would give 3.
    tricks.trick[1].SetPracticeProgress(-2.0f);

    tricks.UnlockAllTricks();

    for (const Trick& trick : tricks.trick) {
        EXPECT_TRUE(trick.isUnlocked);
        EXPECT_EQ(trick.PracticeProgress(), trick.totalDuration);
        EXPECT_TRUE(trick.isReadyToPerform);
    }
}

}  // namespace
}  // namespace Trickfield
