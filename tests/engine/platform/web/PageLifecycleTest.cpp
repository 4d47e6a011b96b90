/*
 * Checks how two facts about a web page, hidden and turned sideways, become focus and pause
 * changes. Update receives the current state and returns just what differs from the previous call,
 * in the order it should be delivered, so the results depend on the sequence of calls.
 */
#include "engine/platform/web/PageLifecycle.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::PageLifecycle;
using Change = PageLifecycle::Change;
using Kind = PageLifecycle::Change::Kind;

TEST(PageLifecycle, AHiddenPageLosesFocusThenPausesAndComesBackTheOtherWayRound) {
    PageLifecycle page;
    EXPECT_TRUE(page.Update(false, false).empty());
    // Comparing vectors checks the order too: focus goes before the pause begins, and returns
    // after the pause has ended.
    EXPECT_EQ(page.Update(true, false),
              (std::vector<Change>{{Kind::Focus, false}, {Kind::Pause, true}}));
    EXPECT_TRUE(page.Update(true, false).empty());  // told once
    EXPECT_EQ(page.Update(false, false),
              (std::vector<Change>{{Kind::Pause, false}, {Kind::Focus, true}}));
    EXPECT_TRUE(page.focused());
    EXPECT_FALSE(page.paused());
}

TEST(PageLifecycle, ATurnedPhoneOnlyLosesFocusUntilItIsUprightAndShown) {
    PageLifecycle page;
    EXPECT_EQ(page.Update(false, true), (std::vector<Change>{{Kind::Focus, false}}));
    // Hidden while turned: focus is already gone, only the pause is new.
    EXPECT_EQ(page.Update(true, true), (std::vector<Change>{{Kind::Pause, true}}));
    // Shown again but still turned: running, still without focus.
    EXPECT_EQ(page.Update(false, true), (std::vector<Change>{{Kind::Pause, false}}));
    // Focus needs both flags to be false, while the pause follows the hidden flag alone.
    EXPECT_EQ(page.Update(false, false), (std::vector<Change>{{Kind::Focus, true}}));
}

TEST(PageLifecycle, APageThatStartsHiddenIsPausedFromTheStart) {
    PageLifecycle page;
    // A new object counts as focused and running, so a page hidden at the first call gets both
    // changes.
    EXPECT_EQ(page.Update(true, false),
              (std::vector<Change>{{Kind::Focus, false}, {Kind::Pause, true}}));
}

}  // namespace
