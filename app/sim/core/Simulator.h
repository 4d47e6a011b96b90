#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/script/GameSetup.h"
#include "app/script/HandsGame.h"
#include "app/script/Transcript.h"
#include "app/sim/core/Invariants.h"
#include "app/sim/core/SimOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/PlayerDriver.h"
#include "engine/resources/ResourceShelf.h"
#include "engine/store/DataFolderLock.h"
#include "game/core/Tricks.h"

namespace engine {
class Button;
class Engine;
class HeadlessPlatform;
class PlayerDriver;
class ScrollView;
}  // namespace engine

namespace sim {

class FramePictures;
class SceneWatcher;
class ScriptRunner;

// The game on a headless engine at a fixed 60 frames per simulated second, with the player's
// hands: fingers, the accelerometer, the back key, focus and pausing. The simulated time keeps
// running across a restart, and so does the transcript.
class Simulator : public HandsGame<engine::PlayerDriver> {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    Simulator(SimOptions options, GameSetup game, std::ostream* out);
    ~Simulator() override;
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Builds the engine and opens the first scene; false with `error` when the catalogue given
    // on the command line cannot be used.
    bool Start(std::string& error);
    // Ends the running game (settings flushed, scene destroyed) and starts again on the same
    // data folder, as a new process would.
    void Restart() override;

    // Simulated seconds since the first start; during a frame, the time that frame shows.
    double now() const override;
    engine::Engine& engine() override { return *engine_; }
    Transcript& transcript() override { return transcript_; }
    const SimOptions& options() const { return options_; }
    // The game asked to close.
    bool quitRequested() const override;
    glm::ivec2 screenSize() const override;

    void Frames(int count) override;
    // Whole frames until at least `seconds` have passed.
    void Seconds(double seconds) override;

    // A finger's tap on the button (announced as "click PATH"), or why no finger could reach it.
    std::optional<std::string> TapButton(const engine::Button& button) override;
    void SetFocus(bool focused) override;

    // Writes the last drawn frame as a PNG (with --render); the reason when it cannot.
    std::optional<std::string> Screenshot(const std::filesystem::path& file) override;

    // Where a finger would tap each button, in order; nothing for one no finger can reach.
    std::vector<std::optional<glm::vec2>> ReachableAt(
        std::span<const engine::Button* const> buttons);

    // From now on every frame is checked against the invariants, across restarts.
    void CheckInvariants();
    bool checkingInvariants() const { return checking_; }
    Invariants& invariants() { return invariants_; }
    // Adds the simulator's own script commands: `invariants`, which turns the checks on, and
    // fails the line after which one was first found broken.
    void AddScriptCommands(ScriptRunner& runner);

private:
    void Build();
    bool StartPictures(std::string& error);
    void TearDown();
    void OnFrame();
    // One frame of the game, or one frame's time passing while it is paused.
    void StepOrIdle() override;
    engine::PlayerDriver& hands() override;

    SimOptions options_;
    GameSetup game_;
    Transcript transcript_;
    std::optional<Trickfield::Tricks> catalogue_;
    std::chrono::system_clock::time_point startedAt_;
    long long framesBefore_ = 0;  // frames of the engines that ran before this one
    long long idleFrames_ = 0;    // frame times that passed while the game was paused
    bool quitAnnounced_ = false;
    bool checking_ = false;
    Invariants invariants_;
    // What one engine loaded (decoded clips, read graphs) serves every restart after it.
    std::shared_ptr<engine::ResourceShelf> shelf_ = std::make_shared<engine::ResourceShelf>();
    // Held while the simulator runs, as the desktop game holds it; outlives every engine.
    std::optional<engine::DataFolderLock> folderLock_;

    // What the offscreen pictures report, for the transcript; it outlives every engine.
    engine::Log picturesLog_;
    // Made before the first engine and kept across restarts, so it is declared before it.
    std::unique_ptr<FramePictures> pictures_;
    std::unique_ptr<engine::Engine> engine_;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::PlayerDriver> driver_;
    std::unique_ptr<SceneWatcher> watcher_;
};

}  // namespace sim
