#include <gtest/gtest.h>

#include "PanelSceneFixture.h"

namespace Trickfield::panel_test {
namespace {

using Stack = std::vector<PopupBase*>;

using PopupFactoryTest = PanelSceneFixture;

TEST_F(PopupFactoryTest, ADefaultPopupIsOpenedAndStackedAtSetUp) {
    Build({.defaultPopup = true});
    EXPECT_EQ(popups_->StackedPopups(), (Stack{notice_}));
    EXPECT_TRUE(notice_->IsActive());
    journal_.clear();
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"NoticePopUp OnShow"}));
}

TEST_F(PopupFactoryTest, APopupOpenedTwiceIsStackedTwiceAndClosesOnceByClass) {
    BuildAndSettle();
    EXPECT_EQ(popups_->Activate<AlertPopUp>(), alert_);
    EXPECT_EQ(popups_->Activate<AlertPopUp>(), alert_);
    EXPECT_EQ(popups_->StackedPopups(), (Stack{alert_, alert_}));
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"AlertPopUp shown", "AlertPopUp Activate", "AlertPopUp Activate",
                                 "AlertPopUp OnShow", "AlertPopUp OnShow"}));
    journal_.clear();

    EXPECT_EQ(popups_->Deactivate<AlertPopUp>(), alert_);
    EXPECT_FALSE(alert_->IsActive());
    EXPECT_EQ(popups_->StackedPopups(), (Stack{alert_}));
    Frames(1);
    EXPECT_EQ(journal_,
              (Journal{"AlertPopUp hidden", "AlertPopUp Deactivate", "AlertPopUp OnHide"}));
    journal_.clear();

    // The remaining entry is hidden: it is dropped, the stack empties and nothing is closed.
    EXPECT_EQ(popups_->Deactivate<AlertPopUp>(), nullptr);
    EXPECT_TRUE(popups_->StackedPopups().empty());
    Frames(2);
    EXPECT_TRUE(journal_.empty());
}

// A hidden popup still stacked on top does not hide the open one under it from the back key.
TEST_F(PopupFactoryTest, CloseOpenPopupSkipsHiddenEntriesAndSaysWhetherItClosedOne) {
    BuildAndSettle();
    EXPECT_FALSE(popups_->CloseOpenPopup());
    popups_->Activate<AlertPopUp>();
    popups_->Activate<NoticePopUp>();
    notice_->OnBackKeyPressed();  // hidden, entry kept
    ASSERT_EQ(popups_->StackedPopups(), (Stack{alert_, notice_}));

    EXPECT_TRUE(popups_->CloseOpenPopup());
    EXPECT_FALSE(alert_->IsActive());
    EXPECT_TRUE(popups_->StackedPopups().empty());
    EXPECT_FALSE(popups_->CloseOpenPopup());
}

TEST_F(PopupFactoryTest, ClosingAClassThatIsNotOnTopLeavesTheStackAsItIs) {
    BuildAndSettle();
    popups_->Activate<AlertPopUp>();
    popups_->Activate<NoticePopUp>();

    EXPECT_EQ(popups_->Deactivate<AlertPopUp>(), alert_);
    EXPECT_FALSE(alert_->IsActive());
    EXPECT_TRUE(notice_->IsActive());
    EXPECT_EQ(popups_->StackedPopups(), (Stack{alert_, notice_}));

    // Closing the top one pops it; the hidden one under it is dropped by the next close.
    EXPECT_EQ(popups_->Deactivate<NoticePopUp>(), notice_);
    EXPECT_EQ(popups_->StackedPopups(), (Stack{alert_}));
    EXPECT_EQ(popups_->Deactivate<NoticePopUp>(), nullptr);
    EXPECT_TRUE(popups_->StackedPopups().empty());
}

TEST_F(PopupFactoryTest, ClosingAGivenPopupNeverPopsIt) {
    BuildAndSettle();
    // Shown directly, not through the factory: with an empty stack it is handed back untouched.
    notice_->Activate();
    EXPECT_EQ(popups_->Deactivate(*notice_), notice_);
    EXPECT_TRUE(notice_->IsActive());

    popups_->Activate<AlertPopUp>();
    EXPECT_EQ(popups_->Deactivate(*alert_), alert_);
    EXPECT_FALSE(alert_->IsActive());
    EXPECT_EQ(popups_->StackedPopups(), (Stack{alert_}));
    journal_.clear();
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"AlertPopUp OnShow", "AlertPopUp OnHide"}));

    // Dropping the hidden entry empties the stack, so the notice is left shown.
    EXPECT_EQ(popups_->Deactivate(*notice_), nullptr);
    EXPECT_TRUE(notice_->IsActive());
    EXPECT_TRUE(popups_->StackedPopups().empty());
}

TEST_F(PopupFactoryTest, DeactivateTopPopupPopsAndHidesTheTop) {
    BuildAndSettle();
    popups_->DeactivateTopPopup();  // empty: nothing to do
    EXPECT_TRUE(journal_.empty());

    popups_->Activate<AlertPopUp>();
    popups_->Activate<NoticePopUp>();
    Frames(1);
    journal_.clear();
    popups_->DeactivateTopPopup();
    EXPECT_EQ(popups_->StackedPopups(), (Stack{alert_}));
    EXPECT_TRUE(alert_->IsActive());
    Frames(1);
    EXPECT_EQ(journal_,
              (Journal{"NoticePopUp hidden", "NoticePopUp Deactivate", "NoticePopUp OnHide"}));
}

TEST_F(PopupFactoryTest, ADestroyedPopupOnTheStackIsDroppedLikeAHiddenOne) {
    BuildAndSettle();
    popups_->Activate<AlertPopUp>();
    popups_->Activate<NoticePopUp>();
    scene().Destroy(notice_->gameObject());
    Frames(1);
    EXPECT_EQ(popups_->CurrentPopup(), nullptr);

    EXPECT_EQ(popups_->Deactivate<AlertPopUp>(), alert_);
    EXPECT_TRUE(popups_->StackedPopups().empty());
}

}  // namespace
}  // namespace Trickfield::panel_test
