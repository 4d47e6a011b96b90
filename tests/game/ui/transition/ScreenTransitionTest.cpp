/*
 * Tests how a ScreenTransition plays a list of tweens by order number: consecutive orders form a
 * group, and an order starts when an entry marked isNext in an earlier order finishes. The fixture
 * puts the transition on a root object, creates disabled scale tweens under it and records two
 * lists, the finished entries by name and the last order of each ended group. A test adds its
 * entries, calls Activate, lets frames pass and compares those lists. Twenty frames are enough for
 * one quarter-second tween but not for two in a row; forty cover two.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "game/ui/transition/ScreenTransition.h"
#include "game/ui/tween/TweenScale.h"

namespace {

using Trickfield::ScreenTransition;
using Trickfield::TweenScale;

// A transition object with scale tweens under it; each tween runs a quarter second (many frames,
// so every finish listener is in place in time) from scale 0 to 1.
class TransitionTest : public EngineFixture {
protected:
    TransitionTest() : root_(scene().CreateUIObject("countdown")) {
        transition_ = &root_.AddComponent<ScreenTransition>();
        // Called when a group ends, with the group's last order, so one number in the list stands
        // for a whole group.
        transition_->OnTransitionFinished([this](int last) { groupsEnded_.push_back(last); });
    }

    TweenScale& Tween(const std::string& name, float duration = 0.25f) {
        auto& object = scene().CreateUIObject(name, &root_.transform());
        auto& tween = object.AddComponent<TweenScale>();
        tween.from = glm::vec3(0.0f);
        tween.duration = duration;
        // Disabled so that it does not start by itself. The transition enables it when its order
        // comes, and that is the state Running reads.
        tween.SetEnabled(false);
        return tween;
    }

    ScreenTransition::TweenInfo& Entry(const std::string& name, int order, bool isNext,
                                       bool disabledAtStart = false, float duration = 0.25f) {
        // The name is recorded through the entry's event, not the tween's own, so it stays out of
        // the list when the transition misses the finish.
        auto& info = transition_->AddTween(&Tween(name, duration), order, isNext, disabledAtStart);
        info.onFinished.Add([this, name] { finished_.push_back(name); });
        return info;
    }

    // Searches hidden objects too, since an entry may be inactive until its order starts. The
    // result is used unchecked, so the name must belong to an object the test has created.
    bool Running(const std::string& name) {
        return scene().FindIncludingInactive(name)->GetComponent<TweenScale>()->enabled();
    }
    bool Shown(const std::string& name) {
        return scene().FindIncludingInactive(name)->activeSelf();
    }

    engine::SceneObject& root_;
    ScreenTransition* transition_ = nullptr;
    std::vector<int> groupsEnded_;
    std::vector<std::string> finished_;
};

TEST_F(TransitionTest, ThreeGroupsPlayOrderByOrderAndReportTheirLastOrders) {
    // Listed out of order on purpose: they play by their numbers.
    Entry("go", 6, true);
    Entry("three", 0, true);
    // Not a next entry: it finishes along with "three" without moving the walk on a second time.
    Entry("threeGlow", 0, false, true);
    Entry("two", 1, true, true);
    Entry("one", 3, true);
    Entry("oneGlow", 4, true);

    transition_->Activate();
    EXPECT_TRUE(Running("three"));
    EXPECT_TRUE(Running("threeGlow"));
    EXPECT_TRUE(Shown("threeGlow"));  // its order started at once
    EXPECT_FALSE(Shown("two"));       // hidden until order 1
    EXPECT_FALSE(Running("one"));
    // CurrentOrder is the order to start next, not the one playing: order 0 runs while this
    // already says 1.
    EXPECT_EQ(transition_->CurrentOrder(), 1);
    // The gap at 2 closes the first group, so its last order is 1 although the list goes on to 6.
    EXPECT_EQ(transition_->LastOrder(), 1);

    Frames(20);  // "three" finishes: order 1 starts
    EXPECT_TRUE(Shown("two"));
    EXPECT_TRUE(Running("two"));
    EXPECT_TRUE(groupsEnded_.empty());
    Frames(20);
    EXPECT_EQ(groupsEnded_, (std::vector<int>{1}));
    EXPECT_FALSE(Running("one"));  // the next group waits to be asked for
    EXPECT_EQ(transition_->CurrentOrder(), 2);

    transition_->IncrementOrder();  // skips the free order 2
    EXPECT_TRUE(Running("one"));
    // Order 4 follows 3 without being asked, as both are in one group, and the group reports 4.
    // Order 5 is free, so 6 waits for another IncrementOrder.
    Frames(40);
    EXPECT_EQ(groupsEnded_, (std::vector<int>{1, 4}));

    transition_->IncrementOrder();
    Frames(20);
    EXPECT_EQ(groupsEnded_, (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(finished_,
              (std::vector<std::string>{"three", "threeGlow", "two", "one", "oneGlow", "go"}));
    EXPECT_EQ(root_.transform().Find("go")->localScale, glm::vec3(1.0f));

    transition_->Deactivate();  // leaves shown objects shown
    EXPECT_TRUE(Shown("two"));
}

// Each finishing next entry moves the walk on by one order, even when both belong to the same
// order. The two finishes here start orders 1 and 2, so "after" runs alongside "middle" instead of
// waiting for it.
TEST_F(TransitionTest, AnOrderWithTwoNextEntriesAdvancesTwice) {
    Entry("left", 0, true);
    Entry("right", 0, true);
    Entry("middle", 1, false);
    Entry("after", 2, false);
    transition_->Activate();
    Frames(20);  // both finish: the first starts order 1, the second order 2
    EXPECT_TRUE(Running("middle"));
    EXPECT_TRUE(Running("after"));
    EXPECT_EQ(transition_->CurrentOrder(), 3);
    EXPECT_TRUE(groupsEnded_.empty());  // no "next" entry after order 0 reports
}

// The first tween lasts a millisecond and is over before the transition listens to it. Nothing
// then starts order 1, and neither the entry nor the group is reported, however many frames pass.
TEST_F(TransitionTest, ATweenFinishingBeforeItsListenerIsInPlaceStopsTheWalk) {
    Entry("blink", 0, true, false, 0.001f);
    Entry("later", 1, true);
    transition_->Activate();
    Frames(30);
    EXPECT_FALSE(Running("later"));
    EXPECT_TRUE(finished_.empty());
    EXPECT_TRUE(groupsEnded_.empty());
}

TEST_F(TransitionTest, ReactivatingRestartsFromOrderZeroAndIgnoresTheOldRun) {
    Entry("a", 0, true);
    Entry("b", 1, true);
    transition_->Activate();
    Frames(20);
    EXPECT_TRUE(Running("b"));
    // Cuts "b" off midway. That run must not report later, which is why the final list has two
    // entries for "a" but one for "b".
    transition_->Deactivate();
    EXPECT_FALSE(Running("b"));

    transition_->Activate();
    EXPECT_TRUE(Running("a"));
    EXPECT_FALSE(Running("b"));
    EXPECT_EQ(root_.transform().Find("b")->localScale, glm::vec3(0.0f));  // back at its start
    Frames(40);
    EXPECT_EQ(finished_, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(groupsEnded_, (std::vector<int>{1}));
}

TEST_F(TransitionTest, GroupsCanBePreparedAndStartedByOrder) {
    Entry("a", 0, true);
    Entry("x", 2, true, true);
    Entry("y", 3, true);
    transition_->Activate();
    Frames(20);
    EXPECT_EQ(groupsEnded_, (std::vector<int>{0}));

    // Shown by hand first, so that the check below proves InitGroup itself hides an entry marked
    // disabledAtStart.
    scene().FindIncludingInactive("x")->SetActive(true);
    // Prepares the group that holds order 2 without starting it. Orders 2 and 3 are adjacent, so
    // LastOrder becomes 3.
    transition_->InitGroup(2);
    EXPECT_FALSE(Shown("x"));
    EXPECT_EQ(transition_->LastOrder(), 3);
    EXPECT_FALSE(Running("x"));

    transition_->SetCurrentOrder(2);
    EXPECT_TRUE(Shown("x"));
    Frames(40);
    EXPECT_EQ(groupsEnded_, (std::vector<int>{0, 3}));

    transition_->SetCurrentOrder(9);  // no such group: a warning, nothing else
    EXPECT_EQ(groupsEnded_, (std::vector<int>{0, 3}));
    EXPECT_FALSE(logLines_.empty());
}

TEST_F(TransitionTest, FindAllTweensListsEveryTweenBelowIncludingHiddenOnes) {
    transition_->FindAllTweens();  // none yet: the list is kept
    EXPECT_TRUE(transition_->tweensOnActivate.empty());
    Entry("kept", 5, true);
    Tween("hidden").gameObject().SetActive(false);
    // Rebuilds the list from the tweens found, so the order 5, the next flag and the listener
    // given to "kept" are all gone afterwards.
    transition_->FindAllTweens();
    ASSERT_EQ(transition_->tweensOnActivate.size(), 2u);
    for (const auto& info : transition_->tweensOnActivate) {
        EXPECT_EQ(info->order, 0);
        EXPECT_FALSE(info->isNext);
        EXPECT_FALSE(info->onFinished.HasSubscribers());
    }
}

}  // namespace
