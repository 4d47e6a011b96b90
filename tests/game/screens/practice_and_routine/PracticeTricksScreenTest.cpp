/*
 * Runs the practice list inside the built menu scene. Tests change practice progress or the
 * catalogue through the fixture, then open the screen, which fills its rows from that data and
 * sets the perform button and arrows. Changes therefore come before Open(), and a later change
 * needs another Open() to show. Rows and buttons are found by object name, and a row's name is the
 * text of its trick type. Taps are judged by the screen that ends up active, the game state, and
 * the recorded analytics and sounds.
 */
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/screens/PracticeTrickItem.h"

namespace Trickfield::testing {
namespace {

class PracticeTricksScreenTest : public MenuSceneFixture {
protected:
    // Activating the screen while it is already open fills the list again, so tests call this a
    // second time to make changed trick data visible.
    void Open() {
        screens().Activate<PracticeTricksScreen>();
        Frames(2);  // the rows of an earlier fill are gone at the end of the frame
    }

    // Looks the row up by name among active objects that are not destroyed, so a row removed by a
    // refill is not returned. The reference is good until the next fill, which replaces the row
    // objects.
    PracticeTrickItem& Row(TrickType type) {
        engine::SceneObject* row = FindActive(ToString(type));
        EXPECT_NE(row, nullptr) << ToString(type);
        return *row->GetComponent<PracticeTrickItem>();
    }
};

TEST_F(PracticeTricksScreenTest, ListsEveryTrickInCatalogueOrderWithItsProgress) {
    trick(TrickType::Side_Hang_and_Wave).SetPracticeProgress(2.0f);
    Open();
    const auto& rows = practice_->contentParent->children();
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(rows.size(), tricks().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = *rows[i]->gameObject().GetComponent<PracticeTrickItem>();
        EXPECT_EQ(rows[i]->gameObject().name(), ToString(tricks()[i].trickType));
        EXPECT_EQ(row.trickName->text(), tricks()[i].name);
        // The bar runs up to the trick's own duration, so progress is shown unscaled: 2.0
        // practised appears as value 2.0 further down.
        EXPECT_FLOAT_EQ(row.practiceProgressBar->maxValue(), tricks()[i].totalDuration);
    }
    EXPECT_FLOAT_EQ(Row(TrickType::Side_Hang_and_Wave).practiceProgressBar->value(), 2.0f);
    EXPECT_EQ(manager_->gameState(), GameState::PracticeScreen);
    EXPECT_FALSE(manager_->mainCanvas->enabled());
}

// Three rows cover three states: unlocked and fully practised, unlocked but short of the duration,
// and locked.
TEST_F(PracticeTricksScreenTest, UnlockedRowsGetTheEnabledLookAndLockedRowsKeepTheTemplates) {
    Practise(TrickType::Ombry_No_Hand);
    trick(TrickType::Side_Hang_and_Wave).SetPracticeProgress(1.0f);
    Open();

    PracticeTrickItem& ready = Row(TrickType::Ombry_No_Hand);
    EXPECT_TRUE(ready.badge->activeSelf());
    EXPECT_EQ(ready.icon->sprite->path, "Thumbnails/Ombry_No_Hand");
    EXPECT_EQ(ready.mainBg->sprite, practice_->enabledMainBgImage);
    EXPECT_EQ(ready.frame->sprite, practice_->enabledFrame);
    EXPECT_EQ(ready.trickName->color, practice_->enabledtextClour);
    EXPECT_TRUE(ready.trickProgress->activeSelf());

    PracticeTrickItem& short_ = Row(TrickType::Side_Hang_and_Wave);
    EXPECT_FALSE(short_.badge->activeSelf()) << "a trick short of its duration shows no badge";
    EXPECT_EQ(short_.icon->sprite->path, "Thumbnails/Side_Hang_and_Wave");

    PracticeTrickItem& locked = Row(TrickType::Stand_Up);
    EXPECT_EQ(locked.icon->sprite->path, "ThumbnailsDisabled/Stand_Up");
    // For a locked row the test asks just that background and colour differ from the enabled ones,
    // so the template's look can change without breaking it.
    EXPECT_NE(locked.mainBg->sprite, practice_->enabledMainBgImage);
    EXPECT_NE(locked.trickName->color, practice_->enabledtextClour);
    EXPECT_FALSE(locked.badge->activeSelf());
    // Being locked changes the look but does not hide the progress bar.
    EXPECT_TRUE(locked.practiceProgressBar->gameObject().activeInHierarchy());
}

TEST_F(PracticeTricksScreenTest, ShowingTheListIsAPageViewAndRowsAreBuiltAfresh) {
    Open();
    EXPECT_EQ(PageViews().back(), (Sent{"page_viewed", "practice_trick", ""}));
    // Kept for comparing addresses. It must not be dereferenced after the second activation, which
    // may have destroyed the object.
    engine::SceneObject* first = FindActive("Arabesque");
    screens().Activate<PracticeTricksScreen>();
    Frames(1);
    EXPECT_TRUE(first == nullptr || FindActive("Arabesque") != first);
    // Rows left over from the first fill would show up here as 22 children instead of 11.
    EXPECT_EQ(practice_->contentParent->childCount(), tricks().size());
    // Each row carries exactly one tap action, however often the list was filled.
    EXPECT_EQ(Row(TrickType::Arabesque).trickButton->onClick.listenerCount(), 1u);
}

TEST_F(PracticeTricksScreenTest, TappingALockedRowExplainsItsThresholdAndOkayRebuildsTheList) {
    Open();
    // Drops what set-up and opening recorded, so the exact comparisons below see this one tap.
    ForgetAnalytics();
    ForgetSounds();
    ASSERT_TRUE(Click("Stand_Up"));
    // The trick of type 3: its name in lower case with the space kept.
    EXPECT_EQ(Taps(),
              (std::vector<Sent>{{"button_tapped", "practice_trick", "practice_stand up_3"}}));
    EXPECT_EQ(OneShots(), std::vector<std::string>{ClipOf(AudioTypes::UI_button_click)});
    EXPECT_TRUE(general_->gameObject().activeSelf());
    EXPECT_EQ(general_->titleText->text(), "Trick Locked");
    // The number in the text is the trick's own threshold, 400 for Stand Up.
    EXPECT_EQ(general_->popUpText->text(),
              "Earn 400 Show points to unlock this trick. Perform routines with the tricks "
              "you've learned to earn points.");
    EXPECT_EQ(manager_->gameState(), GameState::Pause);
    // The notice can only be acknowledged, so the panel with the yes and no buttons stays hidden.
    EXPECT_FALSE(general_->yesNoButtonPanel->activeSelf());

    Frames(1);
    // Taken while the notice is already open, so a different object afterwards proves that closing
    // the notice rebuilt the list, not opening it.
    engine::SceneObject* before = FindActive("Arabesque");
    ASSERT_TRUE(Click("okayButton"));
    Frames(1);
    EXPECT_FALSE(general_->gameObject().activeSelf());
    EXPECT_TRUE(practice_->gameObject().activeSelf());
    EXPECT_EQ(manager_->gameState(), GameState::PracticeScreen);
    EXPECT_NE(FindActive("Arabesque"), before) << "the list was rebuilt";
    EXPECT_EQ(PageViews().back(), (Sent{"page_viewed", "practice_trick", ""}));
}

// The back key closes the notice first, as anywhere a popup is open; the list stays, and the
// game runs again in its own state.
TEST_F(PracticeTricksScreenTest, BackWithTheLockedNoticeOpenClosesOnlyTheNotice) {
    Open();
    ASSERT_TRUE(Click("Stand_Up"));
    Frames(1);
    ASSERT_TRUE(general_->gameObject().activeSelf());
    Back();
    EXPECT_FALSE(general_->gameObject().activeSelf());
    EXPECT_TRUE(practice_->gameObject().activeSelf());
    EXPECT_FALSE(home_->gameObject().activeSelf());
    EXPECT_EQ(manager_->gameState(), GameState::PracticeScreen);
    // The notice put the game into its pause state. If the time scale did not return to 1, scaled
    // time would stay wrong after the notice has gone.
    EXPECT_EQ(services().time().timeScale(), 1.0);
    // A popup still registered here would take the next back key, and the step home below would
    // fail.
    EXPECT_EQ(PopupFactory::Instance()->CurrentPopup(), nullptr);

    Back();  // nothing open now: home
    EXPECT_TRUE(home_->gameObject().activeSelf());
    EXPECT_FALSE(practice_->gameObject().activeSelf());
}

TEST_F(PracticeTricksScreenTest, TappingAnUnlockedRowStartsItsPractice) {
    Open();
    ForgetAnalytics();
    ASSERT_TRUE(Click("Side_Hang_and_Wave"));
    // The label is built from the lower-case name and the number of the trick type, here 2.
    EXPECT_EQ(
        Taps(),
        (std::vector<Sent>{{"button_tapped", "practice_trick", "practice_side hang and wave_2"}}));
    Frames(2);
    EXPECT_TRUE(gameplay_->gameObject().activeSelf());
    EXPECT_FALSE(practice_->gameObject().activeSelf());
    EXPECT_EQ(manager_->gameState(), GameState::PractisingTrick);
    EXPECT_EQ(gameplay_->currentTrickToPractice, TrickType::Side_Hang_and_Wave);
    EXPECT_FALSE(general_->gameObject().activeSelf());
}

// The catalogue starts with two unlocked tricks, so the steps are none, one and both of them
// practised. The button appears at the third step, although the locked tricks have no progress.
TEST_F(PracticeTricksScreenTest, ThePerformButtonWaitsForEveryUnlockedTrickToBePractised) {
    Open();
    EXPECT_FALSE(practice_->performButton->activeSelf());
    Practise(TrickType::Ombry_No_Hand);
    Open();
    EXPECT_FALSE(practice_->performButton->activeSelf());
    Practise(TrickType::Side_Hang_and_Wave);
    Open();
    EXPECT_TRUE(practice_->performButton->activeSelf());
    EXPECT_EQ(practice_->performButton->name(), "PerformBtn");
}

TEST_F(PracticeTricksScreenTest, ArrowsFollowTheScrollPositionAndTheNumberOfRows) {
    Open();
    EXPECT_FALSE(practice_->upArrow->activeSelf());
    EXPECT_TRUE(practice_->downArrow->activeSelf());

    ASSERT_TRUE(Click("DownArrow"));
    // Position 1 is the top and one tap moves by a tenth, so the first tap goes from 1.0 to 0.9.
    EXPECT_FLOAT_EQ(practice_->practiceScroll->verticalNormalizedPosition(), 0.9f);
    EXPECT_TRUE(practice_->upArrow->activeSelf());
    // Nine taps would bring 0.9 down to about 0, and the tenth makes sure the end is reached. The
    // results of the taps are not checked because the arrow disappears at the bottom.
    for (int i = 0; i < 10; ++i) {
        Click("DownArrow");
    }
    EXPECT_FLOAT_EQ(practice_->practiceScroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_FALSE(practice_->downArrow->activeSelf());
    ASSERT_TRUE(Click("UpArrow"));
    EXPECT_TRUE(practice_->downArrow->activeSelf());

    // Every fill starts at the top with the up arrow hidden.
    Open();
    EXPECT_FLOAT_EQ(practice_->practiceScroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(practice_->upArrow->activeSelf());

    // Six rows fit: no down arrow, even when scrolled.
    tricks().resize(6);
    // The down arrow depends on the number of rows, so the shortened catalogue takes effect with a
    // new fill.
    Open();
    EXPECT_FALSE(practice_->downArrow->activeSelf());
    // Away from the top the up arrow still appears, which shows that the two arrows follow
    // separate conditions.
    practice_->practiceScroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FALSE(practice_->downArrow->activeSelf());
    EXPECT_TRUE(practice_->upArrow->activeSelf());
}

// Both ways out are tried in one scene, so the second Open() also checks that the list can be
// shown again after leaving it.
TEST_F(PracticeTricksScreenTest, BackButtonAndBackKeyReturnHome) {
    Open();
    ASSERT_TRUE(Click("BackButton"));
    EXPECT_TRUE(home_->gameObject().activeSelf());
    EXPECT_FALSE(practice_->gameObject().activeSelf());

    Open();
    Back();
    EXPECT_TRUE(home_->gameObject().activeSelf());
    EXPECT_FALSE(practice_->gameObject().activeSelf());
}

}  // namespace
}  // namespace Trickfield::testing
