#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/analytics/AnalyticsRecorder.h"
#include "game/analytics/AnalyticsService.h"
#include "game/audio/AddAudioManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundTable.h"
#include "game/core/GameManager.h"
#include "game/core/SavedTricks.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/scenes/AllTricksStatusScreenBuilder.h"
#include "game/scenes/GamePlayScreenBuilder.h"
#include "game/scenes/GeneralPopUpBuilder.h"
#include "game/scenes/HomeScreenBuilder.h"
#include "game/scenes/PracticeTrickPopUpBuilder.h"
#include "game/scenes/PracticeTricksScreenBuilder.h"
#include "game/scenes/ResultScreenBuilder.h"
#include "game/scenes/RoutienScreenBuilder.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/SettingsScreenBuilder.h"
#include "game/screens/AllTricksStatusScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/PracticeTrickPopUp.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/popup/GeneralPopUp.h"
#include "harness/SceneActions.h"

namespace Trickfield::testing {

// The menu side of the main scene, built from the real builders over the authored catalogue: the
// game and audio managers, the two canvases, every screen and popup with the two factories, the
// gameplay screen the menus hand over to. The screen tests' fixtures build on it, with the
// player's hands and the tester's eyes below.
class MenuScene : public EngineFixture {
protected:
    struct Options {
        // The settings screen (which also holds the tutorial pictures) is built.
        bool settingsScreen = true;
        // The home screen is the factory's first screen, shown as the scene starts.
        bool homeFirst = true;
    };

    // Builds the scene; `extras` adds objects of the fixture's own in the same batch.
    void BuildMenuScene(Options options,
                        const std::function<void(engine::Scene&, AudioManager&)>& extras = {}) {
        auto recorder = std::make_unique<AnalyticsRecorder>();
        analytics_ = recorder.get();
        services().Service<AnalyticsService>().Use(std::move(recorder));

        engine::Scene& s = scene();
        auto batch = s.BeginBatch();
        GameManager& manager = s.CreateObject("GameManager").AddComponent<GameManager>();
        const auto catalogue = services().resources().Load<engine::TextAsset>("tricks");
        ASSERT_NE(catalogue, nullptr);
        auto read = ReadSavedTricks(catalogue->text);
        ASSERT_TRUE(read);
        manager.availableTricks.trick = std::move(read).Value().trick;

        AudioManager& audio = AddAudioManager(s.CreateObject("AudioManager"));
        LoadSoundTable(audio, services().resources(), services().log());
        audio.AttachTo(manager);
        if (extras) {
            extras(s, audio);
        }

        engine::EventSystem& events =
            s.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::Camera& camera = s.CreateObject("Main Camera").AddComponent<engine::Camera>();
        engine::SceneObject& world = s.CreateObject("world");
        engine::SceneObject& hud = Canvas("mainCanvas", 0);
        engine::SceneObject& menu = Canvas("menuCanvas", 1);
        manager.mainCanvas = hud.GetComponent<engine::Canvas>();
        // As in the main scene: the menu camera is switched apart from the canvas it draws, so
        // switching it off does not hide the screens.
        engine::SceneObject& menuCamera = s.CreateObject("cameraObject");
        menuCamera.AddComponent<engine::Camera>();
        manager.cameraObject = &menuCamera;
        transition_ = &s.CreateObject("screenTranstion").AddComponent<engine::ParticleEffect>();
        manager.screenTranstion = transition_;

        SceneContext context{s, manager, audio, events, camera, menu, hud, world, {}, {}};
        home_ = &BuildHomeScreen(context);
        practice_ = &BuildPracticeTricksScreen(context);
        routine_ = &BuildRoutienScreen(context);
        gameplay_ = &BuildGamePlayScreen(context);
        result_ = &BuildResultScreen(context);
        status_ = &BuildAllTricksStatusScreen(context);
        if (options.settingsScreen) {
            settings_ = &BuildSettingsScreen(context);
        }
        general_ = &BuildGeneralPopUp(context);
        newTrick_ = &BuildPracticeTrickPopUp(context);

        ScreenFactory& screens = s.CreateObject("ScreenFactory").AddComponent<ScreenFactory>();
        screens.allPanels = context.screens;
        if (options.homeFirst) {
            screens.defaultScreen = home_;
        }
        PopupFactory& popups = s.CreateObject("PopupFactory").AddComponent<PopupFactory>();
        popups.allPanels = context.popups;
    }

    engine::SceneObject& Canvas(std::string name, int order) {
        engine::SceneObject& object = scene().CreateUIObject(std::move(name));
        object.AddComponent<engine::Canvas>().sortingOrder = order;
        object.rectTransform()->anchorMin = {0.0f, 0.0f};
        object.rectTransform()->anchorMax = {1.0f, 1.0f};
        object.rectTransform()->sizeDelta = {0.0f, 0.0f};
        return object;
    }

    ScreenFactory& screens() { return *ScreenFactory::Instance(); }
    PopupFactory& popups() { return *PopupFactory::Instance(); }

    bool Click(std::string_view name) { return ClickButtonNamed(scene(), name); }
    void Back() {
        PressBack(*platform_, [this] { Frames(1); });
    }

    using Sent = SentEvent;
    std::vector<Sent> SentOf(AnalyticsRecorder::Kind kind) const {
        return Trickfield::SentOf(*analytics_, kind);
    }
    std::vector<Sent> PageViews() const { return SentOf(AnalyticsRecorder::Kind::State); }
    std::vector<Sent> Taps() const { return SentOf(AnalyticsRecorder::Kind::Action); }
    void ForgetAnalytics() { analytics_->calls.clear(); }

    // Clip names of the one-shot sounds played since the record was last cleared.
    std::vector<std::string> OneShots() {
        return OneShotClips(services().Service<engine::AudioMixer>());
    }
    void ForgetSounds() { services().Service<engine::AudioMixer>().ClearRecord(); }

    AnalyticsRecorder* analytics_ = nullptr;
    engine::ParticleEffect* transition_ = nullptr;
    HomeScreen* home_ = nullptr;
    PracticeTricksScreen* practice_ = nullptr;
    RoutienScreen* routine_ = nullptr;
    GamePlayScreen* gameplay_ = nullptr;
    ResultScreen* result_ = nullptr;
    AllTricksStatusScreen* status_ = nullptr;
    SettingsScreen* settings_ = nullptr;
    GeneralPopUp* general_ = nullptr;
    PracticeTrickPopUp* newTrick_ = nullptr;
};

}  // namespace Trickfield::testing
