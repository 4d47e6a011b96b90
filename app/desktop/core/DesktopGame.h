#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/desktop/core/DesktopOptions.h"
#include "app/desktop/core/WindowHands.h"
#include "app/script/GameSetup.h"
#include "app/script/HandsGame.h"
#include "app/script/Transcript.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolderLock.h"
#include "game/core/Tricks.h"

namespace engine {
class AudioOutput;
class Engine;
class SdlPlatform;
class SdlWindow;
class WindowBackend;
}  // namespace engine

namespace sim {
class SceneWatcher;
class ScriptRunner;
}  // namespace sim

namespace desktop {

class WindowHands;

// The game in a desktop window: the real scenes on an engine whose platform is the SDL window,
// drawn by the GLES 3 renderer and heard through the default sound device.
//
// Played by a person, frames follow the display (vsync) and real time. Played by a script, every
// frame is 1/60 s of game time however long it takes to draw, the script's input goes through
// the window's own event queue (see WindowHands), and a transcript is written as the simulator
// writes it. Closing the window, the game's own quit, or the frame limit ends it: the settings
// are flushed and the scene ends, as a phone app's quit does.
class DesktopGame : public sim::HandsGame<WindowHands> {
public:
    static constexpr double kScriptFrameTime = 1.0 / 60.0;

    // `out` takes the transcript of a scripted game (none: kept in memory only).
    DesktopGame(DesktopOptions options, sim::GameSetup game, std::ostream* out);
    ~DesktopGame() override;
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Opens the window and the first scene; false with `error` when there is no window to be had
    // or the catalogue given cannot be used.
    bool Start(std::string& error);
    // Plays frames until the window closes, the game quits or the frame limit is reached.
    void Play();
    // Ends the game: settings flushed, scene and engine gone. The window goes with the object.
    void Close();

    bool scripted() const { return options_.script.has_value(); }
    // One frame: the window's events, the game's frame (drawn and shown), the sound.
    void Frame();
    long long framesShown() const { return framesShown_; }
    engine::SdlWindow& window() { return *window_; }
    engine::SdlPlatform& platform() { return *platform_; }
    engine::WindowBackend* backend() { return backend_; }
    WindowHands& hands() override { return *hands_; }
    // Seconds of game time since the start (scripted: frames at 1/60 s).
    double now() const override;

    // A key of the keyboard held for `seconds` (one frame when 0), by its name: left, right, up,
    // down, space, escape, backspace, f11, or one character ("a"); the reason when the name is
    // none of these.
    std::optional<std::string> PressKey(const std::string& name, double seconds);
    // Teaches the runner the window's own command: `key NAME [SECONDS]`.
    void AddScriptCommands(sim::ScriptRunner& runner);

    // ScriptedGame.
    engine::Engine& engine() override { return *engine_; }
    sim::Transcript& transcript() override { return transcript_; }
    bool quitRequested() const override;
    glm::ivec2 screenSize() const override;
    void Frames(int count) override;
    void Seconds(double seconds) override;
    std::optional<std::string> TapButton(const engine::Button& button) override;
    void Restart() override;
    std::optional<std::string> Screenshot(const std::filesystem::path& file) override;

private:
    bool OpenWindow(std::string& error);
    void Build();
    void TearDown();
    // One frame of the game, or, while it is paused or in the background, one frame's time
    // passing without it.
    void StepOrIdle() override;
    float Dpi() const;

    DesktopOptions options_;
    sim::GameSetup game_;
    sim::Transcript transcript_;
    std::optional<Trickfield::Tricks> catalogue_;
    std::chrono::system_clock::time_point startedAt_;
    long long framesBefore_ = 0;  // frames of the engines that ran before this one
    long long idleFrames_ = 0;    // frame times that passed while the game was paused
    long long framesShown_ = 0;
    bool quitAnnounced_ = false;
    bool closed_ = false;
    // Held from the start to the close, across restarts: one game per data folder.
    std::optional<engine::DataFolderLock> folderLock_;

    // What the window reports; it outlives every engine, as the window does.
    engine::Log windowLog_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Engine> engine_;
    engine::SdlPlatform* platform_ = nullptr;
    engine::WindowBackend* backend_ = nullptr;
    std::unique_ptr<engine::AudioOutput> audio_;
    std::unique_ptr<sim::SceneWatcher> watcher_;
    std::unique_ptr<WindowHands> hands_;
};

}  // namespace desktop
