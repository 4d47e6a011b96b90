#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "TempFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/PlayerDriver.h"
#include "engine/render/RecordingBackend.h"
#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/analytics/AnalyticsRecorder.h"
#include "game/core/AllEnums.h"
#include "gestures/GestureDriver.h"

namespace engine {
class Button;
class Engine;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Trickfield {

class GameManager;

// The whole game on the headless platform: the real main scene over a temporary data folder,
// stepped at 60 frames per second, with the player's hands (gestures, tilt, buttons, the back
// key) and eyes (labels, active objects, sounds, analytics events, stored settings).
class GameHarness {
public:
    struct Options {
        int screenWidth = 1080;
        int screenHeight = 1920;
        float dpi = 440.0f;
        std::uint32_t seed = 1;
        bool debugBuild = false;
        // Starts in the start-up scene when it is registered, instead of the main scene.
        bool startWithSplash = false;
        // Lays text out with the game's real font instead of the exact fixed-pitch one.
        bool trueTypeFont = false;
        // How the settings file is read and written, when not as on a device.
        engine::SettingsStore::FileReader settingsReader;
        engine::SettingsStore::FileWriter settingsWriter;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::Services& services();
    // What the last frame drew.
    const engine::DrawList& drawn() const { return drawn_->last(); }
    // Frames the render backend has been given since the game started (a frame showing nothing
    // new is not given).
    std::int64_t framesSubmitted() const { return drawn_->frames(); }
    engine::Scene& scene();
    gestures::GestureDriver& gestures() { return player_->gestures(); }
    // The player's hands, as the simulator has them.
    engine::PlayerDriver& player() { return *player_; }
    GameManager& gameManager();
    const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }

    // Time.
    void Frames(int count);
    void Seconds(double seconds);
    // Steps until the condition holds; false if it did not within `seconds` of simulated time.
    template <typename Predicate>
    bool RunUntil(Predicate condition, double seconds = 30.0);

    // Hands.
    // Taps the active, interactable button on the object named `name` or below it (the
    // `index`-th one in hierarchy order) with a finger, through the pointer dispatch. False if
    // there is no such button or a finger could not reach it; `clickProblem()` says why.
    bool Click(std::string_view name, std::size_t index = 0);
    const std::string& clickProblem() const { return clickProblem_; }
    void Back();
    void Focus(bool focused);
    void Pause(bool paused);
    void Tilt(float x);
    void Swipe(InputAction direction);
    void Circle(bool counterClockwise = false);
    void Tap();
    void Shake();
    // Gives whatever input the gameplay currently expects.
    void DoExpected();
    // Ends the game and starts it again on the same data folder, as a new run of the app would.
    void Restart();
    void SetOptions(Options options) { options_ = std::move(options); }

    // Eyes.
    engine::SceneObject* FindActive(std::string_view name) const;
    engine::SceneObject* FindAny(std::string_view name) const;
    bool IsActive(std::string_view name) const { return FindActive(name) != nullptr; }
    // The text of the active label on the object named `name`, or nothing.
    std::optional<std::string> TextOf(std::string_view name) const;
    // Whether some label active in the hierarchy shows exactly `text`.
    bool ShowsText(std::string_view text) const;
    std::vector<engine::Button*> ActiveButtons(std::string_view name) const;
    const std::vector<engine::AudioMixer::Played>& Sounds();
    std::vector<std::string> SoundsSince(std::size_t first);
    AnalyticsRecorder& analytics() { return *analytics_; }
    // Log lines of the current run, oldest first.
    const std::vector<std::string>& logLines() const { return logLines_; }

private:
    void Start();

    Options options_;
    TempFolder dataFolder_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RecordingBackend* drawn_ = nullptr;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::PlayerDriver> player_;
    AnalyticsRecorder* analytics_ = nullptr;
    std::vector<std::string> logLines_;
    std::string clickProblem_;
    float tilt_ = 0.0f;
};

template <typename Predicate>
bool GameHarness::RunUntil(Predicate condition, double seconds) {
    const double end = services().time().unscaledTime() + seconds;
    while (!condition()) {
        if (services().time().unscaledTime() >= end) {
            return false;
        }
        Frames(1);
    }
    return true;
}

}  // namespace Trickfield
