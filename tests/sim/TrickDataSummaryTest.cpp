/*
 * Checks how TrickDataSummary turns successive saved trick lists into short descriptions of what
 * changed. Each call of Next compares the JSON it gets with the list remembered from before and
 * then remembers the new one, so the calls within a test depend on their order. With no readable
 * list to compare with, it gives counts instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/core/TrickDataSummary.h"
#include "game/core/SavedTricks.h"
#include "game/core/Tricks.h"

namespace {

using sim::TrickDataSummary;
using Trickfield::Trick;
using Trickfield::TrickType;

// Three tricks of one step each, the first unlocked.
Trickfield::Tricks Three() {
    Trickfield::Tricks tricks;
    const char* names[] = {"Ombry No Hand", "Side Hang", "Stand Up"};
    for (int i = 0; i < 3; ++i) {
        Trick trick;
        trick.name = names[i];
        trick.trickType = static_cast<TrickType>(i + 1);
        // The steps last 2.5, 5.0 and 7.5 seconds; these are the totals after the slash in the
        // progress texts, as in 2.5/7.5 for the third trick.
        trick.actionAndDuration = {{Trickfield::InputAction::swipeUp, 2.5f * (i + 1)}};
        trick.isUnlocked = i == 0;
        tricks.trick.push_back(trick);
    }
    tricks.SetTrickDuration();
    return tricks;
}

std::string Saved(const Trickfield::Tricks& tricks) {
    return Trickfield::ToSavedJson(tricks);
}

TEST(TrickDataSummaryTest, SaysWhichTricksChangedAndHow) {
    Trickfield::Tricks tricks = Three();
    TrickDataSummary summary(Saved(tricks));

    tricks.trick[1].isUnlocked = true;
    tricks.trick[2].SetPracticeProgress(2.5f);
    EXPECT_EQ(summary.Next(Saved(tricks)), ": Side Hang unlocked; Stand Up progress 2.5/7.5");

    tricks.trick[2].SetPracticeProgress(7.5f);
    EXPECT_EQ(summary.Next(Saved(tricks)), ": Stand Up progress 7.5/7.5, ready");
    // The same list again gives no change, which shows that the call before made it the one to
    // compare with.
    EXPECT_EQ(summary.Next(Saved(tricks)), ": no change");

    // A new reward has no wording of its own and is reported only as "changed".
    tricks.trick[0].reward = 900;
    tricks.trick[2].isUnlocked = true;
    EXPECT_EQ(summary.Next(Saved(tricks)), ": Ombry No Hand changed; Stand Up unlocked");
}

TEST(TrickDataSummaryTest, WithoutAListBeforeItCountsAndAnUnreadableOneIsShownInFull) {
    Trickfield::Tricks tricks = Three();
    TrickDataSummary summary;
    EXPECT_EQ(summary.Next(Saved(tricks)), ": 3 tricks, 1 unlocked, 0 ready");

    const std::string bad = "{\"trick\":[]}";
    const std::string line = summary.Next(bad);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the reason after "unreadable: " open.
    EXPECT_EQ(line.rfind(" = \"{\\\"trick\\\":[]}\" (unreadable: ", 0), 0u) << line;
    // The next readable list is counted again: there is nothing sound to compare it with.
    EXPECT_EQ(summary.Next(Saved(tricks)), ": 3 tricks, 1 unlocked, 0 ready");

    tricks.trick.pop_back();
    EXPECT_EQ(summary.Next(Saved(tricks)), ": Stand Up removed");
    tricks.trick.push_back(Three().trick[2]);
    EXPECT_EQ(summary.Next(Saved(tricks)), ": Stand Up added");
}

TEST(TrickDataSummaryTest, StartsFromTheGamesListOnlyWhenNoneWasStored) {
    Trickfield::Tricks tricks = Three();
    TrickDataSummary fresh;
    fresh.StartFrom(tricks.trick);
    tricks.trick[0].SetPracticeProgress(2.5f);
    EXPECT_EQ(fresh.Next(Saved(tricks)), ": Ombry No Hand progress 2.5/2.5, ready");

    TrickDataSummary stored(Saved(tricks));
    // The stored list has progress 2.5 on the first trick and this one has none, so taking it over
    // would make the next line report progress.
    stored.StartFrom(Three().trick);  // the stored list stays the one to compare with
    EXPECT_EQ(stored.Next(Saved(tricks)), ": no change");
}

TEST(TrickDataSummaryTest, SecondsAlwaysShowADecimal) {
    EXPECT_EQ(TrickDataSummary::Seconds(5.0f), "5.0");
    EXPECT_EQ(TrickDataSummary::Seconds(2.5f), "2.5");
    EXPECT_EQ(TrickDataSummary::Seconds(0.1f), "0.1");
    EXPECT_EQ(TrickDataSummary::Seconds(0.0f), "0.0");
    // The exponent form gets no ".0" added, unlike 5.0.
    EXPECT_EQ(TrickDataSummary::Seconds(1e20f), "1e+20");
}

}  // namespace
