#include <string>

#include <gtest/gtest.h>

#include "PanelSceneFixture.h"
#include "engine/ui/Button.h"
#include "game/core/ConstantStorage.h"
#include "game/ui/panel/BindButtonToPanel.h"
#include "game/ui/panel/ButtonHandler.h"

namespace Trickfield::panel_test {
namespace {

class PanelClickTest : public PanelSceneFixture {
protected:
    // The button is made a child of the panel, and its object's name is what the panel later
    // reports.
    engine::Button& AddButton(std::string_view name, PanelBase& panel) {
        auto& button = scene()
                           .CreateUIObject(std::string(name), &panel.transform())
                           .AddComponent<engine::Button>();
        BindButtonToPanel(button, panel);
        return button;
    }
};

TEST_F(PanelClickTest, ClicksReachThePanelByNameAfterTheClickSound) {
    BuildAndSettle();
    AddButton(ConstantStorage::performBtn, *home_);
    auto& settings = AddButton(ConstantStorage::settingsBtn, *home_);

    ASSERT_TRUE(Click(ConstantStorage::performBtn));
    ASSERT_TRUE(Click(ConstantStorage::settingsBtn));
    // The first click already reports one sound, so the sound was played before the panel was
    // told.
    EXPECT_EQ(journal_, (Journal{"HomeScreen click PerformBtn after 1 sound(s)",
                                 "HomeScreen click SettingsBtn after 2 sound(s)"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"oneShotAudios:click", "oneShotAudios:click"}));

    // The binding is part of the layout: clearing the code-added listeners keeps it.
    settings.onClick.RemoveAllListeners();
    ASSERT_TRUE(Click(ConstantStorage::settingsBtn));
    EXPECT_EQ(journal_.back(), "HomeScreen click SettingsBtn after 3 sound(s)");
}

TEST_F(PanelClickTest, AButtonRunsTheHandlerItWasBuiltWithAfterTheClickSound) {
    BuildAndSettle();
    // Beside the panel, not under it, so that it outlives the panel below.
    auto& perform = scene()
                        .CreateUIObject(std::string(ConstantStorage::performBtn))
                        .AddComponent<engine::Button>();
    ButtonHandler(*home_, &HomeScreen::OnPerformButton).BindTo(perform);
    ButtonHandler(nullptr).BindTo(perform);  // no handler adds nothing

    ASSERT_TRUE(Click(ConstantStorage::performBtn));
    EXPECT_EQ(journal_, (Journal{"HomeScreen perform after 1 sound(s)"}));  // not by its name

    perform.onClick.RemoveAllListeners();  // the handler is part of the layout
    ASSERT_TRUE(Click(ConstantStorage::performBtn));
    EXPECT_EQ(journal_.back(), "HomeScreen perform after 2 sound(s)");

    // Once the panel is gone a click does nothing at all: no handler, no sound.
    scene().Destroy(home_->gameObject());
    Frames(1);
    journal_.clear();
    ASSERT_TRUE(Click(ConstantStorage::performBtn));
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(Sounds().size(), 2u);
}

class BareClickTest : public EngineFixture {
protected:
    Journal journal_;
};

// Without a game manager there is no sound, but the click still arrives; without an event
// system there is nothing to read the click from, which is logged.
TEST_F(BareClickTest, MissingServicesNeitherCrashNorLoseTheClick) {
    auto& home = scene().CreateUIObject("HomeScreen").AddComponent<HomeScreen>();
    home.journal = &journal_;
    auto& button = scene()
                       .CreateUIObject(std::string(ConstantStorage::performBtn), &home.transform())
                       .AddComponent<engine::Button>();
    BindButtonToPanel(button, home);

    // Called directly, without a click, since no event system exists yet to deliver one.
    home.OnButtonEventReceived();
    EXPECT_TRUE(journal_.empty());
    ASSERT_FALSE(logLines_.empty());
    EXPECT_NE(logLines_.back().find("no active event system"), std::string::npos);

    // With an event system added, the same button and binding work without being bound again.
    auto& events = scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    ASSERT_TRUE(events.Click(button));
    EXPECT_EQ(journal_, (Journal{"HomeScreen click PerformBtn after 0 sound(s)"}));
}

}  // namespace
}  // namespace Trickfield::panel_test
