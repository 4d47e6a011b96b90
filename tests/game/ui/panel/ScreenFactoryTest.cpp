/*
 * Checks how the screen factory, and in places the popup factory, sets up, looks up, switches and
 * hides panels. Activating or deactivating a panel takes effect at once, while its OnShow or
 * OnHide follows when a frame runs, so the tests read the state first, run frames and then compare
 * the shared journal. The play count of the transition effect tells how many screen activations
 * there were. The parameterised test interrupts the factory between an activation and its OnShow,
 * to show which of the two depends on the factory staying alive and active.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "PanelSceneFixture.h"

namespace Trickfield::panel_test {
namespace {

using ScreenFactoryTest = PanelSceneFixture;

// The screen factory's entries come first: both screens are initialised before the default one is
// activated, and only then are the popups initialised. Build is used instead of BuildAndSettle,
// which would clear these entries.
TEST_F(ScreenFactoryTest, SetUpInitsPanelsInOrderThenShowsTheDefaultScreenWithoutOnShow) {
    Build();
    EXPECT_EQ(ScreenFactory::Instance(), screens_);
    EXPECT_EQ(PopupFactory::Instance(), popups_);
    EXPECT_EQ(screens_->currentScreen(), home_);
    EXPECT_TRUE(home_->IsActive());
    EXPECT_EQ(transition_->playCount(), 1);

    // Three frames give a deferred OnShow ample time to turn up, and the list below has none.
    Frames(3);
    EXPECT_EQ(journal_, (Journal{"HomeScreen Init", "SettingsScreen Init", "HomeScreen shown",
                                 "HomeScreen Activate", "LoudAlertPopUp Init", "AlertPopUp Init",
                                 "NoticePopUp Init"}));
    EXPECT_EQ(popups_->CurrentPopup(), nullptr);
}

// The effect belongs to activating a screen, so without a default its play count stays 0 instead
// of reaching 1 at set-up.
TEST_F(ScreenFactoryTest, WithoutADefaultScreenNothingIsShownOrCurrent) {
    Build({.defaultScreen = false});
    Frames(1);
    EXPECT_EQ(screens_->currentScreen(), nullptr);
    EXPECT_FALSE(home_->IsActive());
    EXPECT_EQ(transition_->playCount(), 0);
}

TEST_F(ScreenFactoryTest, ActivateShowsTheScreenNowAndRunsItsOnShowNextFrame) {
    BuildAndSettle();
    SettingsScreen* shown = screens_->Activate<SettingsScreen>();

    EXPECT_EQ(shown, settings_);
    EXPECT_EQ(screens_->currentScreen(), settings_);
    // One play comes from the default screen at set-up and one from this activation.
    EXPECT_EQ(transition_->playCount(), 2);
    // The factory leaves hiding the old screen to the new one.
    EXPECT_TRUE(home_->IsActive());
    EXPECT_EQ(journal_, (Journal{"SettingsScreen shown", "SettingsScreen Activate"}));

    Frames(1);
    EXPECT_EQ(journal_.back(), "SettingsScreen OnShow");
    // More frames show that OnShow runs once per activation: the journal stays at shown, Activate
    // and OnShow.
    Frames(3);
    EXPECT_EQ(journal_.size(), 3u);
}

// The object is active already, so no shown entry appears, yet the effect plays again: once at
// set-up and once here.
TEST_F(ScreenFactoryTest, ActivatingTheCurrentScreenAgainRunsItsActivationAndOnShowAgain) {
    BuildAndSettle();
    EXPECT_EQ(screens_->Activate<HomeScreen>(), home_);
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"HomeScreen Activate", "HomeScreen OnShow"}));
    EXPECT_EQ(transition_->playCount(), 2);
    EXPECT_EQ(screens_->currentScreen(), home_);
}

TEST_F(ScreenFactoryTest, DeactivatingLeavesTheCurrentScreenSoTheBackKeyStillReachesIt) {
    BuildAndSettle();
    screens_->Activate<SettingsScreen>();
    Frames(1);
    journal_.clear();

    EXPECT_EQ(screens_->Deactivate<SettingsScreen>(), settings_);
    EXPECT_FALSE(settings_->IsActive());
    EXPECT_EQ(screens_->currentScreen(), settings_);
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"SettingsScreen hidden", "SettingsScreen Deactivate",
                                 "SettingsScreen OnHide"}));

    // Home is still active because activating settings did not hide it. It is not the current
    // screen, so closing it leaves the current one alone.
    EXPECT_EQ(screens_->Deactivate(*home_), home_);
    Frames(1);
    EXPECT_FALSE(home_->IsActive());
    EXPECT_EQ(screens_->currentScreen(), settings_);
    journal_.clear();

    // The back key goes to the hidden current screen, which hides itself without an OnHide.
    PressKey(engine::KeyCode::Escape);
    // PressKey has run one frame already; two more would reveal a late OnHide. There is no hidden
    // entry either, as the object was inactive before the key was pressed.
    Frames(2);
    EXPECT_EQ(journal_, (Journal{"SettingsScreen OnBackKeyPressed", "SettingsScreen Deactivate"}));
}

TEST_F(ScreenFactoryTest, LookupGoesByClassName) {
    BuildAndSettle();
    EXPECT_EQ(screens_->GetPanel<HomeScreen>(), home_);
    EXPECT_EQ(popups_->GetPanel<LoudAlertPopUp>(), loud_);
    // LoudAlertPopUp is an AlertPopUp by type, but not by name.
    EXPECT_EQ(popups_->GetPanel<AlertPopUp>(), alert_);
    EXPECT_EQ(popups_->GetPanel<UnlistedPopUp>(), nullptr);

    // A same-named class of another scope is not handed out as the listed one.
    EXPECT_EQ(popups_->GetPanel<other::AlertPopUp>(), nullptr);
    // A matching name with a different class gets its own message, distinct from the one for a
    // name that is not listed.
    ASSERT_FALSE(logLines_.empty());
    EXPECT_NE(logLines_.back().find("another class of that name"), std::string::npos);
}

TEST_F(ScreenFactoryTest, RequestsForUnlistedPanelsFindNothingAndSaySo) {
    BuildAndSettle();
    logLines_.clear();
    EXPECT_EQ(popups_->Activate<UnlistedPopUp>(), nullptr);
    EXPECT_EQ(screens_->Activate<UnlistedScreen>(), nullptr);
    // A failed request changes nothing: no popup becomes current and home stays the current
    // screen.
    EXPECT_EQ(popups_->CurrentPopup(), nullptr);
    EXPECT_EQ(screens_->currentScreen(), home_);
    // One line per failed request, in call order: the popup's first, then the screen's.
    ASSERT_EQ(logLines_.size(), 2u);
    EXPECT_NE(logLines_[0].find("no panel of class UnlistedPopUp"), std::string::npos);
}

TEST_F(ScreenFactoryTest, ScreensSwitchByClassNameAsByType) {
    BuildAndSettle();
    EXPECT_EQ(screens_->Activate("SettingsScreen"), settings_);
    EXPECT_EQ(screens_->currentScreen(), settings_);
    // Home is no longer current but can still be closed by name. Both hooks wait for the next
    // frame and run in the order of the requests: OnShow of settings, then OnHide of home.
    EXPECT_EQ(screens_->Deactivate("HomeScreen"), home_);
    Frames(1);
    EXPECT_FALSE(home_->IsActive());
    EXPECT_EQ(journal_,
              (Journal{"SettingsScreen shown", "SettingsScreen Activate", "HomeScreen hidden",
                       "HomeScreen Deactivate", "SettingsScreen OnShow", "HomeScreen OnHide"}));

    logLines_.clear();
    EXPECT_EQ(screens_->Activate("UnlistedScreen"), nullptr);
    EXPECT_EQ(screens_->Deactivate("UnlistedScreen"), nullptr);
    EXPECT_EQ(screens_->currentScreen(), settings_);
    ASSERT_EQ(logLines_.size(), 2u);
    EXPECT_NE(logLines_[1].find("no panel of class UnlistedScreen"), std::string::npos);
}

// Runs a step once, in its first Update, so the step happens inside a frame as game code does.
class RunOnce final : public engine::Component {
public:
    std::function<void()> step;

protected:
    void Update() override {
        if (step) {
            // The exchange empties step before the old function runs, so each later Update finds
            // nothing to call.
            std::exchange(step, nullptr)();
        }
    }
};

// What happens to the factory in the frame in which it activated a screen.
struct Interruption {
    const char* name;
    // Called straight after Activate, in the same update. It is a plain function pointer, so the
    // lambdas in the table cannot capture and get the factory as their argument.
    void (*interrupt)(ScreenFactory& factory);
    bool onShowRuns;
    // Makes GoogleTest print the case by its name instead of as raw bytes.
    friend void PrintTo(const Interruption& c, std::ostream* out) { *out << c.name; }
};

class DeferredHookTest : public PanelSceneFixture,
                         public ::testing::WithParamInterface<Interruption> {};

// The activation itself shows the screen, so it stays active in every case. Only the later OnShow
// depends on the factory's object remaining active and alive.
TEST_P(DeferredHookTest, OnShowBelongsToTheFactorysRoutine) {
    BuildAndSettle();
    scene().CreateObject("driver").AddComponent<RunOnce>().step = [this] {
        screens_->Activate<SettingsScreen>();
        GetParam().interrupt(*screens_);
    };
    // The first frame runs the driver's step and the others leave time for the deferred OnShow. In
    // the FactoryDestroyed case screens_ no longer points to a live object by now, so the checks
    // use settings_ and the journal.
    Frames(3);
    EXPECT_TRUE(settings_->IsActive());
    const bool ran =
        std::find(journal_.begin(), journal_.end(), "SettingsScreen OnShow") != journal_.end();
    EXPECT_EQ(ran, GetParam().onShowRuns);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DeferredHookTest,
                         ::testing::Values(Interruption{"Untouched", [](ScreenFactory&) {}, true},
                                           Interruption{"FactoryObjectDeactivated",
                                                        [](ScreenFactory& factory) {
                                                            factory.gameObject().SetActive(false);
                                                        },
                                                        false},
                                           Interruption{"FactoryDestroyed",
                                                        [](ScreenFactory& factory) {
                                                            factory.gameObject().scene().Destroy(
                                                                factory.gameObject());
                                                        },
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFactoryTest, DestroyedFactoriesClearTheirInstances) {
    BuildAndSettle();
    scene().Destroy(screens_->gameObject());
    scene().Destroy(popups_->gameObject());
    // The frame lets the requested destruction take place before the instances are read.
    Frames(1);
    EXPECT_EQ(ScreenFactory::Instance(), nullptr);
    EXPECT_EQ(PopupFactory::Instance(), nullptr);
}

}  // namespace
}  // namespace Trickfield::panel_test
