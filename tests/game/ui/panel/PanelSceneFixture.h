/*
 * Builds the scene the panel tests share and drives it frame by frame. Build places the panels,
 * both factories and the key dispatcher in one batch; BuildAndSettle then runs a frame and empties
 * the journal, so that a test sees just the entries it causes. Panels write into the shared
 * journal_, and the member pointers stay null until Build has run.
 */
#pragma once

#include <string>

#include "RecordingPanels.h"
#include "UiSceneFixture.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/input/InputContainer.h"
#include "game/input/InputManager.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield::panel_test {

// Two screens and three popups (listed behind their factories), the factories, and a key
// dispatcher that tells both factories about Escape and about Space.
class PanelSceneFixture : public UiSceneFixture {
protected:
    struct Options {
        bool defaultScreen = true;
        bool defaultPopup = false;
    };

    void Build(Options options) {
        // The batch lasts until Build returns, so the panel lists and defaults below are set
        // before it ends. A default popup is open and stacked by the time Build is done, without a
        // frame.
        auto batch = scene().BeginBatch();
        AddGameServices();
        home_ = &AddPanel<HomeScreen>("HomeScreen");
        settings_ = &AddPanel<SettingsScreen>("SettingsScreen");
        loud_ = &AddPanel<LoudAlertPopUp>("LoudAlertPopUp");
        alert_ = &AddPanel<AlertPopUp>("AlertPopUp");
        notice_ = &AddPanel<NoticePopUp>("NoticePopUp");

        screens_ = &scene().CreateObject("ScreenFactory").AddComponent<ScreenFactory>();
        screens_->allPanels = {home_, settings_};
        if (options.defaultScreen) {
            screens_->defaultScreen = home_;
        }
        popups_ = &scene().CreateObject("PopupFactory").AddComponent<PopupFactory>();
        // The derived class comes first, so finding AlertPopUp has to pass over it.
        popups_->allPanels = {loud_, alert_, notice_};
        if (options.defaultPopup) {
            popups_->defaultPopup = notice_;
        }

        auto& keys = scene().CreateObject("InputManager").AddComponent<InputManager>();
        for (const int key : {engine::KeyCode::Escape, engine::KeyCode::Space}) {
            InputManager::InputControls entry;
            entry.oneShotControl.emplace(services().input(), key);
            // Popups come before screens, which is the order their back-key entries take in the
            // journal. Space gets the same observers as Escape, so a test can show the factories
            // ignoring it.
            entry.observers = {InputContainer(popups_), InputContainer(screens_)};
            keys.inputControls.push_back(std::move(entry));
        }
    }
    void Build() { Build(Options{}); }

    // Builds, runs the first frame and forgets what set-up wrote in the journal.
    void BuildAndSettle(Options options) {
        Build(options);
        Frames(1);
        journal_.clear();
    }
    void BuildAndSettle() { BuildAndSettle(Options{}); }

    void PressKey(int key) {
        platform_->PressKey(key);
        // The frame has to run while the key is down, or the dispatcher would have no press to
        // read.
        Frames(1);
        platform_->ReleaseKey(key);
    }

    template <typename T>
    T& AddPanel(const std::string& name) {
        engine::SceneObject& object = scene().CreateUIObject(name);
        // Hidden before the component is added, so the panel starts closed.
        object.SetActive(false);
        T& panel = object.AddComponent<T>();
        panel.journal = &journal_;
        return panel;
    }

    Journal journal_;
    HomeScreen* home_ = nullptr;
    SettingsScreen* settings_ = nullptr;
    LoudAlertPopUp* loud_ = nullptr;
    AlertPopUp* alert_ = nullptr;
    NoticePopUp* notice_ = nullptr;
    ScreenFactory* screens_ = nullptr;
    PopupFactory* popups_ = nullptr;
};

}  // namespace Trickfield::panel_test
