/*
 * Tests how the general popup pauses the game, wires its buttons and restores the game when it
 * closes. Each test opens the popup through the factory, fills it with SetPopUpContent or
 * ExitPopUp, clicks a button by object name, and then checks the popup, game state, time scale and
 * sounds. The parameterized suite records what a button's action sees while it runs, which tells
 * whether the popup closed before or after it. The popup must be opened before it is filled and
 * clicked, since opening is what saves and pauses the game state.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/popup/GeneralPopUp.h"
#include "tests/game/ui/panel/UiSceneFixture.h"

namespace Trickfield {
namespace {

// The general popup as the main scene lays it out, behind a popup factory. Its buttons are not
// bound to the panel's click entry: the popup wires them itself.
class GeneralPopUpTest : public UiSceneFixture {
protected:
    void SetUp() override {
        {
            // The inner block ends the batch before the game state is set, so the popup's parts
            // and the factory's list are all in place by then.
            auto batch = scene().BeginBatch();
            AddGameServices();
            engine::SceneObject& object = scene().CreateUIObject("GeneralPopUp");
            object.SetActive(false);
            popup_ = &object.AddComponent<GeneralPopUp>();
            popup_->titleText = &Child<engine::TextLabel>("titleText", object);
            popup_->popUpText = &Child<engine::TextLabel>("popUpText", object);
            // The yes and no buttons sit under this panel, so switching the panel off hides both
            // at once. The okay button has no such parent and is held as a scene object, to be
            // switched by itself.
            popup_->yesNoButtonPanel =
                &scene().CreateUIObject("yesNoButtonPanel", &object.transform());
            popup_->yesButton = &Child<engine::Button>("YesBtn", *popup_->yesNoButtonPanel);
            popup_->noButton = &Child<engine::Button>("NoBtn", *popup_->yesNoButtonPanel);
            popup_->okayButton = &Child<engine::Button>("OkayBtn", object).gameObject();

            popups_ = &scene().CreateObject("PopupFactory").AddComponent<PopupFactory>();
            popups_->allPanels = {popup_};
        }
        // A state other than Pause, so that a test can tell a restored state from one left paused.
        gameManager_->SetGameState(GameState::PractisingTrick);
        Frames(1);
    }

    template <typename T>
    T& Child(const std::string& name, engine::SceneObject& parent) {
        return scene().CreateUIObject(name, &parent.transform()).AddComponent<T>();
    }

    // Opens through the factory rather than directly, so that the popup is also on the factory's
    // stack.
    GeneralPopUp& Open() {
        GeneralPopUp* opened = popups_->Activate<GeneralPopUp>();
        EXPECT_EQ(opened, popup_);
        return *popup_;
    }

    bool IsOpen() const { return popup_->gameObject().activeSelf(); }

    GeneralPopUp* popup_ = nullptr;
    PopupFactory* popups_ = nullptr;
};

TEST_F(GeneralPopUpTest, AnOpenPopupHoldsTheGameAndClosingGivesItBack) {
    // Half speed differs from the normal 1.0, so the check after closing proves that the earlier
    // scale was restored and not simply reset.
    services().time().SetTimeScale(0.5);
    Open().SetPopUpContent("Locked", "Practise the earlier tricks first");

    EXPECT_EQ(popup_->titleText->text(), "Locked");
    EXPECT_EQ(popup_->popUpText->text(), "Practise the earlier tricks first");
    EXPECT_TRUE(popup_->okayButton->activeSelf());
    EXPECT_FALSE(popup_->yesNoButtonPanel->activeSelf());
    EXPECT_EQ(timeScale(), 0.0);
    EXPECT_EQ(gameManager_->gameState(), GameState::Pause);
    EXPECT_EQ(popup_->tempState, GameState::PractisingTrick);
    EXPECT_TRUE(cameraObject_->activeSelf());
    EXPECT_FALSE(mainCanvas_->enabled());
    EXPECT_EQ(transition_->playCount(), 1);

    const double frozenAt = services().time().time();
    // With the scale at 0, ten frames pass without moving game time.
    Frames(10);
    EXPECT_EQ(services().time().time(), frozenAt);

    // An empty action: okay only closes.
    ASSERT_TRUE(Click("OkayBtn"));
    EXPECT_FALSE(IsOpen());
    // An empty stack shows that the close went through the factory; a popup that merely hid itself
    // would leave its entry behind.
    EXPECT_TRUE(popups_->StackedPopups().empty());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"oneShotAudios:click"}));
    EXPECT_EQ(timeScale(), 0.5);  // the time scale from before
    EXPECT_EQ(gameManager_->gameState(), GameState::PractisingTrick);
    EXPECT_FALSE(cameraObject_->activeSelf());
    EXPECT_TRUE(mainCanvas_->enabled());
}

// What a button's action saw when it ran, and what was left afterwards.
struct Seen {
    // The state, time scale and sound count start at values that no case expects, so an action
    // that never ran cannot pass for one that did.
    bool popupOpen = false;
    GameState state = GameState::MainMenu;
    double timeScale = -1.0;
    std::size_t sounds = 0;
};

struct ButtonCase {
    const char* name;
    bool exitPopUp;  // filled with ExitPopUp, otherwise SetPopUpContent
    // Read just for SetPopUpContent; ExitPopUp takes no such flag.
    bool isYesNo;
    const char* button;
    Seen expected;
    GameState finalState;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }
};

class ButtonOrderTest : public GeneralPopUpTest,
                        public ::testing::WithParamInterface<ButtonCase> {};

// Every action sets the state to ResultScreen, as a screen opened from it would.
TEST_P(ButtonOrderTest, ActionRunsBeforeOrAfterTheClose) {
    const ButtonCase& c = GetParam();
    Seen seen;
    int runs = 0;
    const GeneralPopUp::Action action = [&] {
        ++runs;
        // Taken before the state changes below, so it shows what the popup had done by the time
        // the action ran.
        seen = {IsOpen(), gameManager_->gameState(), timeScale(), Sounds().size()};
        gameManager_->SetGameState(GameState::ResultScreen);
    };
    // Okay and yes share the first action slot, so just "NoBtn" moves the action to the second.
    // The slot not under test stays empty. The std::string makes this a comparison of text, not of
    // pointers.
    const GeneralPopUp::Action yes = std::string(c.button) == "NoBtn" ? nullptr : action;
    const GeneralPopUp::Action no = std::string(c.button) == "NoBtn" ? action : nullptr;

    GeneralPopUp& popup = Open();
    if (c.exitPopUp) {
        popup.ExitPopUp("Exit", "Leave the ring?", yes, no);
    } else {
        popup.SetPopUpContent("Exit", "Leave the ring?", c.isYesNo, yes, no);
    }
    ASSERT_TRUE(Click(c.button));

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen.popupOpen, c.expected.popupOpen);
    EXPECT_EQ(seen.state, c.expected.state);
    EXPECT_EQ(seen.timeScale, c.expected.timeScale);
    EXPECT_EQ(seen.sounds, 1u) << "the click sound comes first";
    EXPECT_FALSE(IsOpen());
    // The final state shows who wrote last. For "OkayClosesThenActs" the close restores
    // PractisingTrick, the action sees that and sets ResultScreen, which stays. For
    // "ExitYesActsThenCloses" the action sees Pause and sets ResultScreen, then the close puts
    // PractisingTrick back.
    EXPECT_EQ(gameManager_->gameState(), c.finalState);
    EXPECT_EQ(timeScale(), 1.0);
}

constexpr Seen kAfterClose{false, GameState::PractisingTrick, 1.0, 1};
constexpr Seen kWhileOpen{true, GameState::Pause, 0.0, 1};

// The lambda turns each case's name into its test name suffix, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonOrderTest,
    ::testing::Values(
        ButtonCase{"OkayClosesThenActs", false, false, "OkayBtn", kAfterClose,
                   GameState::ResultScreen},
        ButtonCase{"YesClosesThenActs", false, true, "YesBtn", kAfterClose,
                   GameState::ResultScreen},
        ButtonCase{"NoClosesThenActs", false, true, "NoBtn", kAfterClose, GameState::ResultScreen},
        // The exit popup's yes acts while paused, and the close then overwrites its state.
        ButtonCase{"ExitYesActsThenCloses", true, true, "YesBtn", kWhileOpen,
                   GameState::PractisingTrick},
        ButtonCase{"ExitNoClosesThenActs", true, true, "NoBtn", kAfterClose,
                   GameState::ResultScreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneralPopUpTest, ExitPopUpButtonsWithoutActionsDoNothing) {
    int earlier = 0;
    GeneralPopUp& popup = Open();
    // Wires both buttons first, so that the ExitPopUp call has something to replace; a listener
    // left over from here would raise the counter.
    popup.SetPopUpContent(
        "Sure?", "", true, [&] { ++earlier; }, [&] { ++earlier; });
    popup.ExitPopUp("Exit", "Leave the ring?");

    EXPECT_TRUE(popup.yesNoButtonPanel->activeSelf());
    EXPECT_FALSE(popup.okayButton->activeSelf());
    // Both clicks are accepted because the buttons are showing, yet nothing is wired to them: no
    // sound plays and the popup stays open. An empty action given to SetPopUpContent differs, as
    // its button still closes.
    EXPECT_TRUE(Click("YesBtn"));
    EXPECT_TRUE(Click("NoBtn"));
    EXPECT_EQ(earlier, 0);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(gameManager_->gameState(), GameState::Pause);
}

TEST_F(GeneralPopUpTest, OpeningItAgainWhileOpenLeavesTheGamePausedAfterClosing) {
    Open();
    Open().SetPopUpContent("Twice", "Opened twice");
    // The second opening saved the state it found, which the first had already set to Pause, so
    // closing returns to Pause. The time scale still goes back to 1.0, not to the 0 in force at
    // the second opening.
    EXPECT_EQ(popup_->tempState, GameState::Pause);

    ASSERT_TRUE(Click("OkayBtn"));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(gameManager_->gameState(), GameState::Pause);
    EXPECT_EQ(timeScale(), 1.0);
}

TEST_F(GeneralPopUpTest, AYesNoPopupLeavesTheHiddenOkayButtonWiredAsBefore) {
    std::vector<std::string> ran;
    Open().SetPopUpContent("Locked", "", false, [&] { ran.push_back("first okay"); });
    popup_->SetPopUpContent("Exit", "", true);

    engine::Button& okay = *popup_->okayButton->GetComponent<engine::Button>();
    // The yes/no layout neither removes nor adds an okay listener, so the one from the first call
    // remains.
    EXPECT_EQ(okay.onClick.listenerCount(), 1u);
    EXPECT_FALSE(Click("OkayBtn"));  // hidden, so it takes no click

    popup_->SetPopUpContent("Locked", "", false, [&] { ran.push_back("second okay"); });
    // Filling the okay layout again replaces the listener instead of adding one: the count stays
    // at 1 and the click runs just the second action.
    EXPECT_EQ(okay.onClick.listenerCount(), 1u);
    ASSERT_TRUE(Click("OkayBtn"));
    EXPECT_EQ(ran, (std::vector<std::string>{"second okay"}));
}

}  // namespace
}  // namespace Trickfield
