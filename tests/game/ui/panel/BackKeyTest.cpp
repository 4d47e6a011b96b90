#include <gtest/gtest.h>

#include "PanelSceneFixture.h"

namespace Trickfield::panel_test {
namespace {

using Stack = std::vector<PopupBase*>;

// Escape and Space reach both factories through the key dispatcher, popups first.
using BackKeyTest = PanelSceneFixture;

TEST_F(BackKeyTest, EscapeHidesTheTopPopupAndTheCurrentScreenButKeepsTheirRecords) {
    BuildAndSettle();
    popups_->Activate<AlertPopUp>();
    Frames(1);
    journal_.clear();

    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(alert_->IsActive());
    EXPECT_FALSE(home_->IsActive());
    Frames(2);
    // No OnHide: the panels hid themselves, not through the factory.
    EXPECT_EQ(journal_, (Journal{"AlertPopUp OnBackKeyPressed", "AlertPopUp hidden",
                                 "AlertPopUp Deactivate", "HomeScreen OnBackKeyPressed",
                                 "HomeScreen hidden", "HomeScreen Deactivate"}));
    EXPECT_EQ(popups_->CurrentPopup(), alert_);
    EXPECT_EQ(screens_->currentScreen(), home_);

    // The stale entry stays on top until a later close drops it.
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(popups_->CurrentPopup(), alert_);
    EXPECT_EQ(popups_->Deactivate<NoticePopUp>(), nullptr);
    EXPECT_EQ(popups_->CurrentPopup(), nullptr);
}

TEST_F(BackKeyTest, OtherKeysAreIgnored) {
    BuildAndSettle();
    popups_->Activate<AlertPopUp>();
    Frames(1);
    journal_.clear();

    PressKey(engine::KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(alert_->IsActive());
    EXPECT_TRUE(home_->IsActive());
}

TEST_F(BackKeyTest, EscapeWithNothingOpenDoesNothing) {
    BuildAndSettle({.defaultScreen = false});
    PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(popups_->CurrentPopup(), nullptr);
    EXPECT_EQ(screens_->currentScreen(), nullptr);
}

}  // namespace
}  // namespace Trickfield::panel_test
