/*
 * Builds a small scene that stands in for the game and runs simulator scripts on it.
 * BuildTestScene lays out a home and a result screen; a click on PracticeBtn stores a score,
 * changes the game state, sends an analytics action, plays a sound and swaps the screens.
 * SimFixture starts a simulator on that scene, and its Script and Run parse text and hand the
 * commands to a runner that drives the simulator. Tests then read the outcome back from the
 * simulator's transcript. A test that wants a second start on the same folder calls Close, then
 * Open.
 */
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/sim/core/ScriptParser.h"
#include "app/sim/core/ScriptRunner.h"
#include "app/sim/core/Simulator.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/input/InputDetector.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/ScreenBase.h"
#include "game/ui/panel/ScreenFactory.h"

// A small stand-in for the game: two screens in a screen factory, a few buttons and labels, and a
// click that changes everything the transcript reports on.
namespace simtest {

class HomeScreen : public Trickfield::ScreenBase {
public:
    engine::AudioChannel* sfx = nullptr;

protected:
    void OnButtonClick(engine::SceneObject& button) override;
};

// Its label counts whole seconds while it is shown.
class ResultScreen : public Trickfield::ScreenBase {
public:
    engine::TextLabel* counter = nullptr;

protected:
    void Update() override;
};

inline void HomeScreen::OnButtonClick(engine::SceneObject& button) {
    if (button.name() != "PracticeBtn") {
        return;
    }
    services().settings().SetInt("TotalScore", 300);
    Trickfield::GameManager::GetInstance()->SetGameState(Trickfield::GameState::PracticeScreen);
    Trickfield::AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked("tap",
                                                                                  "practice");
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "UI_button_click";
    clip->length = 0.2f;
    sfx->PlayOneShot(clip, 0.5f);
    Trickfield::ScreenFactory::Instance()->Activate<ResultScreen>();
    Trickfield::ScreenFactory::Instance()->Deactivate<HomeScreen>();
}

inline void ResultScreen::Update() {
    if (counter != nullptr) {
        // The cast drops the fraction, so 2.9 s reads "2 s" and the text changes only once a
        // second.
        counter->SetText(std::to_string(static_cast<int>(time().time())) + " s");
    }
}

// Buttons stand in a column down the middle of the screen, one below the other.
inline engine::Button& AddButton(engine::SceneObject& parent, const std::string& name,
                                 const std::string& caption, Trickfield::PanelBase& panel) {
    // Counted before the new button is added: the first child gets row 0 at y = 600, the second
    // 450, and the fifth 0.
    const float row = static_cast<float>(parent.transform().childCount());
    engine::SceneObject& object = parent.scene().CreateUIObject(name, &parent.transform());
    object.rectTransform()->anchoredPosition = {0.0f, 600.0f - 150.0f * row};
    engine::Button& button = object.AddComponent<engine::Button>();
    // The listener keeps a reference, so the panel must live as long as the button; in this scene
    // the buttons hang below the panel's own object.
    button.onClick.AddAuthored([&panel] { panel.OnButtonEventReceived(); });
    engine::SceneObject& text = parent.scene().CreateUIObject("Text", &object.transform());
    text.AddComponent<engine::TextLabel>().SetText(caption);
    return button;
}

inline void BuildTestScene(engine::Scene& scene) {
    scene.CreateObject("GameManager").AddComponent<Trickfield::GameManager>();
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    scene.CreateObject("SwipeController").AddComponent<Trickfield::SwipeController>();
    scene.CreateObject("InputDetector").AddComponent<Trickfield::InputDetector>();
    engine::AudioChannel& sfx = scene.CreateObject("Sfx").AddComponent<engine::AudioChannel>();

    engine::SceneObject& canvas = scene.CreateUIObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& homeObject = scene.CreateUIObject("HomeScreen", &canvas.transform());
    HomeScreen& home = homeObject.AddComponent<HomeScreen>();
    home.sfx = &sfx;
    AddButton(homeObject, "PracticeBtn", "Practice", home);
    // Same caption as PracticeBtn but not interactable, so a caption alone does not tell the two
    // apart.
    AddButton(homeObject, "LockedBtn", "Practice", home).interactable = false;
    AddButton(homeObject, "GoA", "Go", home);
    AddButton(homeObject, "GoB", "Go", home);
    // `Go` is this button's name and the caption of the two before it, so lookup by name and
    // lookup by caption lead to different buttons.
    AddButton(homeObject, "Go", "Not the caption", home);
    // Added after the buttons, since a child made earlier would shift the column by a row.
    engine::SceneObject& hidden = scene.CreateUIObject("hiddenThing", &homeObject.transform());
    hidden.AddComponent<engine::TextLabel>().SetText("Secret");
    hidden.SetActive(false);

    engine::SceneObject& resultObject = scene.CreateUIObject("ResultScreen", &canvas.transform());
    ResultScreen& result = resultObject.AddComponent<ResultScreen>();
    engine::SceneObject& counter = scene.CreateUIObject("counter", &resultObject.transform());
    result.counter = &counter.AddComponent<engine::TextLabel>();
    // The screen starts inactive; the click on PracticeBtn brings it up through the factory.
    resultObject.SetActive(false);

    Trickfield::ScreenFactory& factory =
        scene.CreateObject("ScreenFactory").AddComponent<Trickfield::ScreenFactory>();
    factory.allPanels = {&home, &result};
    factory.defaultScreen = &home;
}

}  // namespace simtest

// A simulator on the stand-in scene over a fresh data folder; the transcript is kept in memory.
class SimFixture : public ::testing::Test {
protected:
    SimFixture() { Open(); }
    // The runner refers to the simulator and so goes first. The expected input is static and
    // outlives both; left set, it would reach the next test.
    ~SimFixture() override {
        runner_.reset();
        sim_.reset();
        Trickfield::SwipeController::expectedInput = Trickfield::InputAction::none;
    }

    // Ends the running simulator (its settings flushed), so a test can prepare the data folder.
    void Close() {
        runner_.reset();
        sim_.reset();
    }

    // A separate void function because ASSERT_TRUE returns from its caller, which a constructor
    // does not allow. When the first start fails, runner_ stays null, and Script and Run must not
    // be used. Call Close before a second Open, or the old runner would refer to a destroyed
    // simulator.
    void Open(bool fullStore = false) {
        sim::SimOptions options;
        options.dataDir = data_.path();
        options.skipSplash = true;
        options.fullStore = fullStore;
        sim::GameSetup game;
        game.mainScene = "TestScene";
        game.mainBuilder = simtest::BuildTestScene;
        sim_ = std::make_unique<sim::Simulator>(options, game, nullptr);
        std::string error;
        ASSERT_TRUE(sim_->Start(error)) << error;
        runner_ = std::make_unique<sim::ScriptRunner>(*sim_);
    }

    // Runs a script; the exit code, with the error output in `err_`.
    int Script(const std::string& text) {
        std::optional<sim::ScriptError> error;
        const auto commands = sim::ScriptParser::Parse(text, error);
        EXPECT_FALSE(error.has_value());
        // Drops the messages of earlier scripts, so err_ holds those of this one only.
        err_.str("");
        return runner_->RunAll(commands, err_);
    }

    // The failure of one command, or nothing.
    std::optional<std::string> Run(const std::string& line) {
        std::optional<sim::ScriptError> error;
        const auto commands = sim::ScriptParser::Parse(line, error);
        EXPECT_EQ(commands.size(), 1u);
        // at() throws when the line held no command, which fails the test instead of reading past
        // the end.
        return runner_->Run(commands.at(0));
    }

    bool Logged(const std::string& text) const {
        for (const auto& line : sim_->transcript().lines()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The transcript's lines that begin with `prefix`, in order, from line `from` on.
    std::vector<std::string> LinesStarting(const std::string& prefix, std::size_t from = 0) const {
        std::vector<std::string> found;
        const auto& lines = sim_->transcript().lines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            // rfind from position 0 can match only at the start of the line, so this is a prefix
            // test.
            if (lines[i].text.rfind(prefix, 0) == 0) {
                found.push_back(lines[i].text);
            }
        }
        return found;
    }

    std::string Transcript() const {
        std::string all;
        for (const auto& line : sim_->transcript().lines()) {
            all += sim::Transcript::FormatTime(line.time) + " " + line.text + "\n";
        }
        return all;
    }

    // Declared first and so destroyed last: the folder outlasts the simulator that uses it.
    TempFolder data_;
    std::unique_ptr<sim::Simulator> sim_;
    std::unique_ptr<sim::ScriptRunner> runner_;
    std::ostringstream err_;
};
