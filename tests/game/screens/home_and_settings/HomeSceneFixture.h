#pragma once

#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "harness/MenuScene.h"

namespace Trickfield::testing {

// The menu scene with the home screen first, on a local clock that only moves when a test moves
// it. Tests set up the store first, then Start().
class HomeSceneFixture : public MenuScene {
protected:
    using Clock = std::chrono::system_clock;

    // A fixed local "now" for every run of the game in a test.
    static Clock::time_point StartTime() { return Clock::time_point(std::chrono::hours(500000)); }

    void Start() {
        auto clock = std::make_unique<engine::ManualClock>(now_);
        clock_ = clock.get();
        SetClock(std::move(clock));
        BuildMenuScene({}, [this](engine::Scene& s, AudioManager& audio) {
            // A further effect channel elsewhere in the scene, which follows the sound volume.
            otherChannel_ = &s.CreateObject("otherEffects").AddComponent<engine::AudioChannel>();
            audio.otherAudioSourcesSFX.push_back(otherChannel_);
        });
        Frames(1);
    }

    // Stops the game and starts it again on the same data folder, as a new run would.
    void Restart() {
        NewRun();
        Start();
    }

    // Stops the game and makes a new engine on the same data folder, not started yet.
    void NewRun() {
        now_ = clock_->Now();
        ShutdownEngine();
        StartEngine();
    }

    GameManager& manager() { return *GameManager::GetInstance(); }
    std::vector<Trick>& tricks() { return manager().availableTricks.trick; }
    void PractiseAllUnlocked() {
        for (Trick& trick : tricks()) {
            if (trick.isUnlocked) {
                trick.SetPracticeProgress(trick.totalDuration);
            }
        }
    }
    engine::SettingsStore& store() { return services().settings(); }

    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::SceneObject* FindActive(std::string_view name) { return scene().Find(name); }
    bool IsActive(std::string_view name) { return FindActive(name) != nullptr; }
    engine::Button* ButtonOn(std::string_view name) {
        engine::SceneObject* object = scene().FindIncludingInactive(name);
        return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    }
    engine::TextLabel* LabelOn(std::string_view name) {
        engine::SceneObject* object = scene().FindIncludingInactive(name);
        return object != nullptr ? object->GetComponentInChildren<engine::TextLabel>(true)
                                 : nullptr;
    }

    Clock::time_point now_ = StartTime();
    engine::ManualClock* clock_ = nullptr;
    engine::AudioChannel* otherChannel_ = nullptr;
};

}  // namespace Trickfield::testing
