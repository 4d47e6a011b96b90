/*
 * Builds a working menu scene for tests from the real builders and gives them short ways to drive
 * and inspect it. SetUp installs an analytics recorder, stores a setting, lets Build create the
 * manager, audio, canvases, screens, popups and factories, runs one frame and then labels the
 * trick pictures. A test changes tricks through the manager, activates a screen through its
 * factory, clicks objects by name and steps frames. What happened is read back from the analytics
 * record, the mixer's record and the screen pointers, so a test clears a record just before the
 * action it wants to measure.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/KeyCode.h"
#include "engine/resources/Sprite.h"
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
#include "game/screens/AllTricksStatusScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/PracticeTrickPopUp.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/popup/GeneralPopUp.h"
#include "harness/SceneActions.h"

namespace Trickfield::testing {

// The menu side of the main scene, built from the real builders over the authored catalogue:
// the screens and popups these tests exercise, the gameplay screen they hand over to, and the
// two factories. With the tutorial flag stored, the home screen's activation goes straight to its
// initial set-up. The menu canvas's camera is an object of its own, as the screens expect.
class MenuSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<AnalyticsRecorder>();
        // Taken before the move below, after which the service owns the recorder and this pointer
        // only observes it.
        analytics_ = recorder.get();
        engine_->Service<AnalyticsService>().Use(std::move(recorder));
        // Stored before Build, so the flag is already there when the home screen first becomes
        // active.
        engine_->settings().SetInt(ConstantStorage::homeTutorial, 1);
        Build();
        Frames(1);
        GameManager* manager = GameManager::GetInstance();
        ASSERT_NE(manager, nullptr);
        manager_ = manager;
        // trick() indexes straight into this list, so a catalogue of another size stops the test
        // here. A fatal assertion inside Build leaves Build alone and SetUp carries on, which is
        // why the manager and its list are checked again at this point.
        ASSERT_EQ(manager_->availableTricks.trick.size(), 11u);
        GiveThumbnails();
    }

    void Build() {
        engine::Scene& s = scene();
        // Lives until Build returns, so the objects, the screens and both factories are all
        // created within one batch.
        auto batch = s.BeginBatch();
        engine::SceneObject& managerObject = s.CreateObject("GameManager");
        GameManager& manager = managerObject.AddComponent<GameManager>();
        const auto catalogue = engine_->resources().Load<engine::TextAsset>("tricks");
        ASSERT_NE(catalogue, nullptr);
        auto read = ReadSavedTricks(catalogue->text);
        ASSERT_TRUE(read);
        // The catalogue is in the manager before any screen is built, and replaces whatever list
        // the component started with.
        manager.availableTricks.trick = std::move(read).Value().trick;

        engine::SceneObject& audioObject = s.CreateObject("AudioManager");
        AudioManager& audio = AddAudioManager(audioObject);
        LoadSoundTable(audio, engine_->resources(), engine_->log());
        audio.AttachTo(manager);

        engine::EventSystem& events =
            s.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::Camera& camera = s.CreateObject("Main Camera").AddComponent<engine::Camera>();
        engine::SceneObject& world = s.CreateObject("world");
        engine::SceneObject& hud = s.CreateUIObject("mainCanvas");
        hud.AddComponent<engine::Canvas>();
        engine::SceneObject& menu = s.CreateUIObject("menuCanvas");
        menu.AddComponent<engine::Canvas>();
        manager.mainCanvas = hud.GetComponent<engine::Canvas>();
        // The camera that shows the menu canvas; the screens do not hang under it, so switching
        // it off does not hide them.
        manager.cameraObject = &s.CreateObject("cameraObject");

        // The last two members start as empty lists. The factories read context.screens and
        // context.popups further down, so a new builder call belongs above them; a panel built
        // later would be missing from the lists they receive.
        SceneContext context{s, manager, audio, events, camera, menu, hud, world, {}, {}};
        home_ = &BuildHomeScreen(context);
        practice_ = &BuildPracticeTricksScreen(context);
        routine_ = &BuildRoutienScreen(context);
        gameplay_ = &BuildGamePlayScreen(context);
        result_ = &BuildResultScreen(context);
        status_ = &BuildAllTricksStatusScreen(context);
        general_ = &BuildGeneralPopUp(context);
        newTrick_ = &BuildPracticeTrickPopUp(context);

        ScreenFactory& screens = s.CreateObject("ScreenFactory").AddComponent<ScreenFactory>();
        screens.allPanels = context.screens;
        PopupFactory& popups = s.CreateObject("PopupFactory").AddComponent<PopupFactory>();
        popups.allPanels = context.popups;
    }

    // Named stand-ins for the thumbnails, so tests can tell which picture a row or card shows.
    void GiveThumbnails() {
        // Both lists are filled in catalogue order, so entry i of either belongs to trick i.
        // Clearing them first keeps that true if this runs a second time.
        manager_->allTrickThumbnails.clear();
        manager_->allTrickDisabledThumbnails.clear();
        for (const Trick& trick : manager_->availableTricks.trick) {
            manager_->allTrickThumbnails.push_back(Sprite("Thumbnails/", trick));
            manager_->allTrickDisabledThumbnails.push_back(Sprite("ThumbnailsDisabled/", trick));
        }
    }

    // The two pictures of a trick share a name and differ in path: Stand_Up gives
    // "Thumbnails/Stand_Up" and "ThumbnailsDisabled/Stand_Up". Tests therefore compare paths to
    // tell the enabled look from the locked one.
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& folder, const Trick& trick) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = std::string(ToString(trick.trickType));
        sprite->path = folder + sprite->name;
        return sprite;
    }

    std::vector<Trick>& tricks() { return manager_->availableTricks.trick; }
    // Type numbers start at 1 and the catalogue is taken to be in type order: Stand_Up is type 3
    // and sits at index 2. There is no range check, so the type must be a real trick still present
    // in the list.
    Trick& trick(TrickType type) { return tricks()[static_cast<std::size_t>(type) - 1]; }
    // Raises the progress to the trick's full duration but leaves isUnlocked alone; a locked trick
    // has to be unlocked separately.
    void Practise(TrickType type) { trick(type).SetPracticeProgress(trick(type).totalDuration); }

    ScreenFactory& screens() { return *ScreenFactory::Instance(); }
    PopupFactory& popups() { return *PopupFactory::Instance(); }

    // Returns the first match in scene order, or null. Objects already marked destroyed are
    // skipped, because a rebuilt list can briefly hold an old and a new row of the same name. The
    // scene keeps ownership of the result.
    engine::SceneObject* FindActive(std::string_view name) {
        for (const auto& object : scene().objects()) {
            if (object->name() == name && object->activeInHierarchy() && !object->destroyed()) {
                return object.get();
            }
        }
        return nullptr;
    }
    bool IsActive(std::string_view name) { return FindActive(name) != nullptr; }

    bool Click(std::string_view name) { return ClickButtonNamed(scene(), name); }
    // The key press is given a callback that runs one frame, so the helper can step the engine
    // itself.
    void Back() {
        PressBack(*platform_, [this] { Frames(1); });
    }

    using Sent = SentEvent;
    std::vector<Sent> SentOf(AnalyticsRecorder::Kind kind) const {
        // Qualified because this member hides the free function of the same name.
        return Trickfield::SentOf(*analytics_, kind);
    }
    std::vector<Sent> PageViews() const { return SentOf(AnalyticsRecorder::Kind::State); }
    std::vector<Sent> Taps() const { return SentOf(AnalyticsRecorder::Kind::Action); }
    void ForgetAnalytics() { analytics_->calls.clear(); }

    // Clip names of the one-shot sounds played since the record was last cleared.
    std::vector<std::string> OneShots() {
        return OneShotClips(engine_->Service<engine::AudioMixer>());
    }
    std::string ClipOf(AudioTypes sound) {
        // Gives an empty string when the sound has no row or its row has no clip, so a lookup
        // cannot crash a test.
        const AudioFiles* row = manager_->audioManager->FindRow(sound);
        return row != nullptr && row->clip ? row->clip->name : std::string();
    }
    void ForgetSounds() { engine_->Service<engine::AudioMixer>().ClearRecord(); }

    // None of these pointers own anything. They are set during SetUp and stay null if it stops
    // early.
    AnalyticsRecorder* analytics_ = nullptr;
    GameManager* manager_ = nullptr;
    HomeScreen* home_ = nullptr;
    PracticeTricksScreen* practice_ = nullptr;
    RoutienScreen* routine_ = nullptr;
    GamePlayScreen* gameplay_ = nullptr;
    ResultScreen* result_ = nullptr;
    AllTricksStatusScreen* status_ = nullptr;
    GeneralPopUp* general_ = nullptr;
    PracticeTrickPopUp* newTrick_ = nullptr;
};

}  // namespace Trickfield::testing
