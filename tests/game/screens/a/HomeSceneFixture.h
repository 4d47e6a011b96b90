/*
 * Builds the menu side of the game in code for the screen tests and gives them short helpers to
 * drive and inspect it. Start() installs a recording analytics service and a manual clock, builds
 * the scene and steps one frame; NewRun() replaces the engine while keeping the data folder and
 * the time. The store can be used before Start(), but the manager, the factories and the raw
 * pointers only after it. Frames and clock advance separately, so a test that needs both has to
 * move both.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ManualClock.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/KeyCode.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/analytics/AnalyticsRecorder.h"
#include "game/analytics/AnalyticsService.h"
#include "game/audio/AddAudioManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundTable.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/SavedTricks.h"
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
#include "game/screens/HomeScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "harness/SceneActions.h"

namespace Trickfield::testing {

// The menu side of the main scene from the real builders over the authored catalogue, on a
// local clock that only moves when a test moves it. Tests set up the store first, then Start().
class HomeSceneFixture : public EngineFixture {
protected:
    using Clock = std::chrono::system_clock;

    // A fixed local "now" for every run of the game in a test.
    static Clock::time_point StartTime() { return Clock::time_point(std::chrono::hours(500000)); }

    // The recorder and the clock are handed over to the engine's side, and the fixture keeps plain
    // pointers to them for inspection. Both go in before Build(), so whatever the scene does while
    // it is set up already meets the test's versions.
    void Start() {
        auto recorder = std::make_unique<AnalyticsRecorder>();
        analytics_ = recorder.get();
        engine_->Service<AnalyticsService>().Use(std::move(recorder));
        auto clock = std::make_unique<engine::ManualClock>(now_);
        clock_ = clock.get();
        engine_->SetClock(std::move(clock));
        Build();
        Frames(1);
    }

    // Stops the game and starts it again on the same data folder, as a new run would.
    void Restart() {
        NewRun();
        Start();
    }

    // Stops the game and makes a new engine on the same data folder, not started yet.
    void NewRun() {
        // The time has to be read before the shutdown because the engine owns the clock. The next
        // Start() then continues from it instead of from StartTime(). Until that Start(), the
        // fixture's raw pointers still refer to the old run and must not be used.
        now_ = clock_->Now();
        engine_->Shutdown();
        StartEngine();
    }

    // Returns void because the ASSERT macros inside leave the function with a plain return. The
    // order matters: the manager, its tricks, the audio and the canvases come first since the
    // screen builders receive them, and the factories come last.
    void Build() {
        engine::Scene& s = scene();
        // Kept in a local so that the batch spans all of Build(), including the panel lists filled
        // at the end.
        auto batch = s.BeginBatch();
        GameManager& manager = s.CreateObject("GameManager").AddComponent<GameManager>();
        const auto catalogue = engine_->resources().Load<engine::TextAsset>("tricks");
        ASSERT_NE(catalogue, nullptr);
        auto read = ReadSavedTricks(catalogue->text);
        ASSERT_TRUE(read);
        // Moves the list out of the read result, which is not used again.
        manager.availableTricks.trick = std::move(read).Value().trick;

        engine::SceneObject& audioObject = s.CreateObject("AudioManager");
        AudioManager& audio = AddAudioManager(audioObject);
        LoadSoundTable(audio, engine_->resources(), engine_->log());
        audio.AttachTo(manager);
        // A further effect channel elsewhere in the scene, which follows the sound volume.
        otherChannel_ = &s.CreateObject("otherEffects").AddComponent<engine::AudioChannel>();
        audio.otherAudioSourcesSFX.push_back(otherChannel_);

        engine::EventSystem& events =
            s.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::Camera& camera = s.CreateObject("Main Camera").AddComponent<engine::Camera>();
        engine::SceneObject& world = s.CreateObject("world");
        engine::SceneObject& hud = Canvas("mainCanvas", 0);
        engine::SceneObject& menu = Canvas("menuCanvas", 1);
        manager.mainCanvas = hud.GetComponent<engine::Canvas>();
        // As in the main scene: the menu camera is switched apart from the canvas it draws.
        engine::SceneObject& menuCamera = s.CreateObject("cameraObject");
        menuCamera.AddComponent<engine::Camera>();
        manager.cameraObject = &menuCamera;
        transition_ = &s.CreateObject("screenTranstion").AddComponent<engine::ParticleEffect>();
        manager.screenTranstion = transition_;

        // The two empty lists at the end start without panels. The same context goes to each
        // builder, and its screens and popups are read once they have all run.
        SceneContext context{s, manager, audio, events, camera, menu, hud, world, {}, {}};
        home_ = &BuildHomeScreen(context);
        BuildPracticeTricksScreen(context);
        BuildRoutienScreen(context);
        BuildGamePlayScreen(context);
        BuildResultScreen(context);
        BuildAllTricksStatusScreen(context);
        settings_ = &BuildSettingsScreen(context);
        BuildGeneralPopUp(context);
        BuildPracticeTrickPopUp(context);

        ScreenFactory& screens = s.CreateObject("ScreenFactory").AddComponent<ScreenFactory>();
        // This is a copy, so a screen added to the context after this point would not be in the
        // factory's list.
        screens.allPanels = context.screens;
        screens.defaultScreen = home_;
        PopupFactory& popups = s.CreateObject("PopupFactory").AddComponent<PopupFactory>();
        popups.allPanels = context.popups;
    }

    // Makes a canvas that fills its parent: the anchors span from corner to corner and the size
    // adds nothing to that. The menu gets order 1 and the HUD order 0.
    engine::SceneObject& Canvas(std::string name, int order) {
        engine::SceneObject& object = scene().CreateUIObject(std::move(name));
        object.AddComponent<engine::Canvas>().sortingOrder = order;
        object.rectTransform()->anchorMin = {0.0f, 0.0f};
        object.rectTransform()->anchorMax = {1.0f, 1.0f};
        object.rectTransform()->sizeDelta = {0.0f, 0.0f};
        return object;
    }

    // Dereferences the current instance without a check, so it needs a started game, as do
    // tricks(), screens() and popups().
    GameManager& manager() { return *GameManager::GetInstance(); }
    // Hands out the manager's own list, so progress set through it is what the screens read.
    std::vector<Trick>& tricks() { return manager().availableTricks.trick; }
    // Locked tricks keep their progress, so tests can still tell the two groups apart.
    void PractiseAllUnlocked() {
        for (Trick& trick : tricks()) {
            if (trick.isUnlocked) {
                trick.SetPracticeProgress(trick.totalDuration);
            }
        }
    }
    engine::SettingsStore& store() { return engine_->settings(); }
    ScreenFactory& screens() { return *ScreenFactory::Instance(); }
    PopupFactory& popups() { return *PopupFactory::Instance(); }

    // Turns seconds into frames at 60 a second, rounded to the nearest: 2.1 gives 126. The manual
    // clock does not move.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::SceneObject* FindActive(std::string_view name) { return scene().Find(name); }
    bool IsActive(std::string_view name) { return FindActive(name) != nullptr; }
    // Finds hidden buttons too, unlike FindActive(). Null means either that no object has the name
    // or that it carries no button, so callers that dereference it rely on the name being right.
    engine::Button* ButtonOn(std::string_view name) {
        engine::SceneObject* object = scene().FindIncludingInactive(name);
        return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    }
    // The label may sit on a child of the named object, as a button's caption does.
    engine::TextLabel* LabelOn(std::string_view name) {
        engine::SceneObject* object = scene().FindIncludingInactive(name);
        return object != nullptr ? object->GetComponentInChildren<engine::TextLabel>(true)
                                 : nullptr;
    }

    // Presses by name through the scene helper, with no screen position involved. It returns false
    // for a button that is not interactable, which tests use to show that one is held back.
    bool Click(std::string_view name) { return ClickButtonNamed(scene(), name); }
    void Back() {
        PressBack(*platform_, [this] { Frames(1); });
    }

    using Sent = SentEvent;
    std::vector<Sent> SentOf(AnalyticsRecorder::Kind kind) const {
        // The qualification is needed: inside the class the plain name finds this member, which
        // hides the free function.
        return Trickfield::SentOf(*analytics_, kind);
    }
    std::vector<Sent> PageViews() const { return SentOf(AnalyticsRecorder::Kind::State); }
    std::vector<Sent> Taps() const { return SentOf(AnalyticsRecorder::Kind::Action); }
    // Empties the record but leaves the recorder in place, so later counts start from zero.
    void ForgetAnalytics() { analytics_->calls.clear(); }

    std::vector<std::string> OneShots() {
        return OneShotClips(engine_->Service<engine::AudioMixer>());
    }
    void ForgetSounds() { engine_->Service<engine::AudioMixer>().ClearRecord(); }

    Clock::time_point now_ = StartTime();
    // None of these pointers own anything. They are null before the first Start(), and each
    // Start() points them at the new run's objects.
    engine::ManualClock* clock_ = nullptr;
    AnalyticsRecorder* analytics_ = nullptr;
    HomeScreen* home_ = nullptr;
    SettingsScreen* settings_ = nullptr;
    engine::ParticleEffect* transition_ = nullptr;
    engine::AudioChannel* otherChannel_ = nullptr;
};

}  // namespace Trickfield::testing
