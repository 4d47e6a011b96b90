/*
 * Checks the screen where a routine of five tricks is put together. Tapping a ready trick puts it
 * in the first empty slot unless a neighbouring slot holds the same trick; tapping a filled slot
 * empties it, and a complete routine can be performed. Tests make tricks ready, open the screen,
 * tap items and slots by name, then compare the routine array with what the slots, the hint and
 * the ready button show. Refusal tests also count frames, at 60 to the second, because the warning
 * gives way to the hint by a delayed call.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/DragAndDropItem.h"
#include "game/screens/DragToRemoveSelection.h"

namespace Trickfield::testing {
namespace {

// Five different tricks under short names, so that routines in the tests read as patterns; N marks
// an empty slot.
constexpr TrickType A = TrickType::Ombry_No_Hand;
constexpr TrickType B = TrickType::Side_Hang_and_Wave;
constexpr TrickType C = TrickType::Stand_Up;
constexpr TrickType D = TrickType::Arabesque;
constexpr TrickType E = TrickType::Standing_Spin;
constexpr TrickType N = TrickType::none;

using Routine = std::array<TrickType, RoutienScreen::slotCount>;

class RoutienScreenTest : public MenuSceneFixture {
protected:
    // Ready means both unlocked and fully practised. Readiness adds up within a test: a second
    // call with fewer tricks does not lock the earlier ones again.
    void Open(std::initializer_list<TrickType> ready = {A, B, C, D, E}) {
        for (TrickType type : ready) {
            trick(type).isUnlocked = true;
            Practise(type);
        }
        screens().Activate<RoutienScreen>();
        Frames(2);
    }

    // A fatal failure in these helpers ends the helper and not the test, which then goes on to its
    // own expectations.
    void Tap(TrickType type) { ASSERT_TRUE(Click(ToString(type))) << ToString(type); }
    void Empty(int slot) { ASSERT_TRUE(Click("Slot" + std::to_string(slot))); }
    void TapAll(std::initializer_list<TrickType> types) {
        for (TrickType type : types) {
            Tap(type);
        }
    }

    // Slots are numbered from 1 and routienList from 0, so Slot(2) shows routienList[1].
    DragToRemoveSelection& Slot(int slot) {
        return *FindActive("Slot" + std::to_string(slot))->GetComponent<DragToRemoveSelection>();
    }
    // Refers to the label's live text, so a later change is seen through a reference that was
    // kept.
    const std::string& Hint() { return routine_->dragMessageText->text(); }
    bool ReadyShown() { return routine_->okayButton->activeSelf(); }

    static constexpr std::string_view kHint = ConstantStorage::dragAndropMessage;
    static constexpr std::string_view kRefused = ConstantStorage::dragFailMessage;
};

TEST_F(RoutienScreenTest, ListsOnlyReadyTricksInCatalogueOrderWithEmptySlots) {
    // Given in reverse to show that the list follows the catalogue. Ombry_No_Hand is unlocked too
    // but not practised, so it must be absent.
    Open({D, B});
    std::vector<std::string> items;
    for (const auto* child : routine_->tricksContentParent->children()) {
        // An item marked destroyed can still hang under the parent until it is removed, and must
        // not count as listed.
        if (!child->gameObject().destroyed()) {
            items.push_back(child->gameObject().name());
        }
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Side_Hang_and_Wave", "Arabesque"}));
    EXPECT_EQ(FindActive("Arabesque")->GetComponentInChildren<engine::TextLabel>()->text(),
              "Arabesque");
    EXPECT_EQ(routine_->routienList, (Routine{N, N, N, N, N}));
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(Slot(s).trickText->text(), "Trick " + std::to_string(s));
        EXPECT_EQ(Slot(s).trickText->color, routine_->emptySlotColor);
        EXPECT_EQ(Slot(s).trickBase->sprite, routine_->disabledSprite);
        // Scripts find the slot's label by the field that points to it.
        EXPECT_EQ(Slot(s).trickText->gameObject().name(), "trickText");
    }
    EXPECT_FALSE(ReadyShown());
    EXPECT_FALSE(routine_->upArrow->activeSelf());
    EXPECT_FALSE(routine_->downArrow->activeSelf());
    EXPECT_EQ(PageViews().back(), (Sent{"page_viewed", "selectroutine", ""}));
}

TEST_F(RoutienScreenTest, AlternatingTwoTricksFillsTheRoutineAndShowsTheReadyButton) {
    Open({A, B});
    ForgetAnalytics();
    ForgetSounds();
    // A trick may be used again as long as it is not next to itself, so two ready tricks are
    // enough for five slots.
    TapAll({A, B, A, B, A});
    EXPECT_EQ(routine_->routienList, (Routine{A, B, A, B, A}));
    EXPECT_TRUE(ReadyShown());
    EXPECT_EQ(Slot(2).trickText->text(), "Side Hang and Wave");
    EXPECT_EQ(Slot(2).trickText->color, routine_->occupiedColor);
    EXPECT_EQ(Slot(2).trick, B);
    EXPECT_EQ(Slot(2).trickBase->sprite,
              FindActive("Side_Hang_and_Wave")->GetComponent<engine::Image>()->sprite);
    EXPECT_EQ(Taps().size(), 5u);
    EXPECT_EQ(Taps().front(), (Sent{"button_tapped", "selectroutine", "trick_1"}));
    EXPECT_EQ(OneShots(), std::vector<std::string>(5, ClipOf(AudioTypes::Drop)));

    // A sixth tap changes nothing.
    ForgetSounds();
    // B would be allowed beside the A in slot 5, so it is the full routine that stops it and not
    // the neighbour rule. There is no sound either, unlike a refusal, which plays the invalid
    // sound.
    Tap(B);
    EXPECT_EQ(routine_->routienList, (Routine{A, B, A, B, A}));
    EXPECT_EQ(Taps().size(), 5u);
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(RoutienScreenTest, TheNeighbourRuleDecidesAtTheFirstEmptySlotOnly) {
    // A case makes its taps, empties the listed slots (numbered from 1), taps one last trick and
    // compares the whole routine.
    struct Case {
        const char* what;
        std::vector<TrickType> taps;
        std::vector<int> emptied;
        TrickType tapped;
        Routine expected;
    };
    // With slot 3 empty in {A, B, N, D, E}, C differs from B and D and goes in, while B or D is
    // refused. End slots have one neighbour. In {N, A, N, N, N} a tap on A is refused at slot 1,
    // although slot 4 would accept it. In {A, B, C, D, N} an A goes into slot 5, since the A in
    // slot 1 is not beside it.
    const std::vector<Case> cases = {
        {"the same trick twice in a row", {A}, {}, A, {A, N, N, N, N}},
        {"a gap goes to the gap, not the end", {A, B, C, D, E}, {3}, C, {A, B, C, D, E}},
        {"the trick before the gap", {A, B, C, D, E}, {3}, B, {A, B, N, D, E}},
        {"the trick after the gap", {A, B, C, D, E}, {3}, D, {A, B, N, D, E}},
        {"first slot against the second", {A, B}, {1}, B, {N, B, N, N, N}},
        {"no later slot is tried", {B, A}, {1}, A, {N, A, N, N, N}},
        {"last slot against the fourth", {A, B, C, D, E}, {5}, D, {A, B, C, D, N}},
        {"last slot takes a trick from further back", {A, B, C, D, E}, {5}, A, {A, B, C, D, A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases rely on opening with empty slots even though the screen was already open: the
        // fifth expects a single filled slot straight after one that left four filled.
        Open();
        for (TrickType t : c.taps) {
            Tap(t);
        }
        for (int s : c.emptied) {
            Empty(s);
        }
        Tap(c.tapped);
        EXPECT_EQ(routine_->routienList, c.expected);
        for (std::size_t s = 0; s < RoutienScreen::slotCount; ++s) {
            // The slot objects keep their own copy of the trick, which must agree with the array.
            EXPECT_EQ(Slot(static_cast<int>(s) + 1).trick, c.expected[s]);
        }
    }
}

TEST_F(RoutienScreenTest, ARefusalShowsTheWarningUntilTheHintReturns) {
    Open();
    // Puts a known text in the label, so the warning and the later return of the hint are both
    // real changes.
    routine_->dragMessageText->SetText(std::string(kHint));
    Tap(A);
    ForgetSounds();
    Tap(A);
    EXPECT_EQ(Hint(), kRefused);
    EXPECT_EQ(OneShots(), std::vector<std::string>{ClipOf(AudioTypes::Invalid_sound)});
    // The warning lasts three seconds, or 180 frames. It is checked at frame 174 and again at 184,
    // leaving a few frames of slack on both sides.
    Frames(60 * 3 - 6);
    EXPECT_EQ(Hint(), kRefused);
    Frames(10);
    EXPECT_EQ(Hint(), kHint);
}

TEST_F(RoutienScreenTest, TwoRefusalsTwoSecondsApartBringTheHintBackOneSecondAfterTheSecond) {
    Open();
    Tap(A);
    Tap(A);
    // Counting from the first refusal, the second comes at frame 120, so the resets fall due at
    // about 180 and 300. The warning is still up at 176 and gone by 184.
    Frames(120);
    Tap(A);
    Frames(60 - 4);
    EXPECT_EQ(Hint(), kRefused);
    Frames(8);
    EXPECT_EQ(Hint(), kHint) << "the first refusal's reset still fires";
    // The hint is already showing, so a marker is needed to see the second reset. The run reaches
    // frame 304, past 300, and the hint has replaced the marker.
    routine_->dragMessageText->SetText("marker");
    Frames(120);
    EXPECT_EQ(Hint(), kHint) << "and the second one after it";
}

TEST_F(RoutienScreenTest, EmptyingASlotRestoresTheHintAtOnceAndCancelsThePendingReset) {
    Open();
    Tap(A);
    Tap(A);
    // One second into the three, so the reset is still pending when the slot is emptied.
    Frames(60);
    ForgetSounds();
    Empty(1);
    EXPECT_EQ(Hint(), kHint);
    EXPECT_EQ(OneShots(), std::vector<std::string>{ClipOf(AudioTypes::UI_button_click)});
    // A reset left behind could overwrite a later warning too early.
    EXPECT_FALSE(routine_->IsScheduled(RoutienScreen::resetMessageCall));
    EXPECT_EQ(Slot(1).trickText->text(), "Trick 1");
    EXPECT_EQ(Slot(1).trickBase->sprite, routine_->disabledSprite);
}

TEST_F(RoutienScreenTest, EmptyingSlotsShowsTheirOwnPositionAndHidesTheReadyButton) {
    Open();
    TapAll({A, B, C, D, E});
    ASSERT_TRUE(ReadyShown());
    // Emptied from the back, so a label numbered by the order of emptying would show up as wrong.
    for (int s : {4, 2}) {
        Empty(s);
        EXPECT_EQ(Slot(s).trickText->text(), "Trick " + std::to_string(s));
        EXPECT_EQ(Slot(s).trickText->color, routine_->emptySlotColor);
        EXPECT_FALSE(ReadyShown());
    }
    EXPECT_EQ(routine_->routienList, (Routine{A, N, C, N, E}));
    // Tapping an empty slot does nothing, not even a sound.
    ForgetSounds();
    // The click itself still succeeds; it is the handler that finds nothing to remove.
    Empty(2);
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(RoutienScreenTest, TheReadyButtonPerformsTheRoutineOnlyWhenComplete) {
    Open();
    TapAll({A, B, C, D});
    ForgetAnalytics();
    // The ready button is hidden while a slot is empty; its handling refuses as well.
    routine_->okayButton->SetActive(true);
    ASSERT_TRUE(Click("ReadyButton"));
    EXPECT_TRUE(routine_->gameObject().activeSelf());
    EXPECT_TRUE(Taps().empty());

    Tap(E);
    // Drops the record of placing E, so that the one remaining tap is the chosen routine.
    ForgetAnalytics();
    ASSERT_TRUE(Click("ReadyButton"));
    Frames(2);
    EXPECT_TRUE(gameplay_->gameObject().activeSelf());
    EXPECT_FALSE(routine_->gameObject().activeSelf());
    EXPECT_EQ(manager_->gameState(), GameState::PerformingTrick);
    EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "selectroutine", "routine_chosen"}}));
}

TEST_F(RoutienScreenTest, PlacingTheFlamingHoopReportsItsNumber) {
    // The last of the eleven tricks, whose two-digit number must appear whole.
    Open({TrickType::Flaming_Hoop});
    ForgetAnalytics();
    Tap(TrickType::Flaming_Hoop);
    EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "selectroutine", "trick_11"}}));
}

TEST_F(RoutienScreenTest, LeavingTheScreenDropsTheRoutine) {
    Open();
    TapAll({A, B, C});
    // C already fills slot 3, so slot 4 refuses it. That leaves a warning and a pending reset
    // behind for leaving to clear.
    Tap(C);
    ASSERT_EQ(Hint(), kRefused);
    ASSERT_TRUE(Click("BackButton"));
    EXPECT_TRUE(home_->gameObject().activeSelf());
    EXPECT_FALSE(routine_->IsScheduled(RoutienScreen::resetMessageCall));
    // Activated directly, since the tricks are still ready and only the routine and the hint
    // should start over.
    screens().Activate<RoutienScreen>();
    Frames(2);
    EXPECT_EQ(routine_->routienList, (Routine{N, N, N, N, N}));
    EXPECT_EQ(Slot(1).trickText->text(), "Trick 1");
    EXPECT_EQ(Hint(), kHint) << "a refusal does not outlive the visit";
    Back();
    EXPECT_TRUE(home_->gameObject().activeSelf());
    EXPECT_FALSE(routine_->gameObject().activeSelf());
}

TEST_F(RoutienScreenTest, ArrowsShowOnlyWithMoreThanFourItems) {
    Open({A, B, C, D, E});
    // Five items pass the limit of four. Both arrows show right after opening, even at the top;
    // the ends hide an arrow once the scroll position has been changed, as the last lines check.
    EXPECT_TRUE(routine_->upArrow->activeSelf());
    EXPECT_TRUE(routine_->downArrow->activeSelf());
    ASSERT_TRUE(Click("DownArrow"));
    EXPECT_FLOAT_EQ(routine_->routienScroll->verticalNormalizedPosition(), 0.9f);
    routine_->routienScroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_TRUE(routine_->upArrow->activeSelf());
    EXPECT_FALSE(routine_->downArrow->activeSelf());
    routine_->routienScroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FALSE(routine_->upArrow->activeSelf());
    EXPECT_TRUE(routine_->downArrow->activeSelf());
}

}  // namespace
}  // namespace Trickfield::testing
