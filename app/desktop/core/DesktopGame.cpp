#include "app/desktop/core/DesktopGame.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <map>
#include <system_error>
#include <utility>

#include "app/desktop/core/WindowHands.h"
#include "app/script/ReadNumber.h"
#include "app/script/SceneWatcher.h"
#include "app/script/ScriptRunner.h"
#include "app/script/SimulatedClock.h"
#include "app/script/TranscriptAnalytics.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/openal/AudioOutput.h"
#include "engine/core/Paths.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/WindowBackend.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/gles/AdaptiveWorldScale.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontService.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatch.h"
#include "game/analytics/AnalyticsQueueFile.h"
#include "game/analytics/AnalyticsService.h"

namespace desktop {

namespace {

// The window's size and shape when no phone is given: a phone's, at half the pixels of the
// simulator's reference phone.
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

// Rounds up to whole frames: 0.5 s gives 30, 0.51 s (30.6) gives 31. The 1e-9 keeps a division
// that lands a hair above a whole number from costing an extra frame, and negative times give 0.
int FramesFor(double seconds) {
    return std::max(static_cast<int>(std::ceil(seconds / DesktopGame::kScriptFrameTime - 1e-9)), 0);
}

}  // namespace

// startedAt_ is taken once here and handed to the simulated clock of each engine, so a restarted
// game goes on from the same origin instead of reading a new wall-clock time.
DesktopGame::DesktopGame(DesktopOptions options, sim::GameSetup game, std::ostream* out)
    : options_(std::move(options)),
      game_(std::move(game)),
      transcript_(out),
      startedAt_(std::chrono::system_clock::now()) {}

// Close comes first because the renderer needs the window's context to free its buffers. The
// window then goes while windowLog_, which it was created with, is still alive.
DesktopGame::~DesktopGame() {
    Close();
    window_.reset();
}

bool DesktopGame::Start(std::string& error) {
    if (options_.catalogue) {
        catalogue_ = sim::GameSetup::ReadCatalogue(*options_.catalogue, error);
        if (!catalogue_) {
            return false;
        }
    }
    // Before the window opens and long before the engine reads the settings: a second copy of
    // the game on the same folder is turned away without a window flashing up.
    const std::filesystem::path folder =
        options_.dataDir.empty() ? engine::Paths::DefaultDataFolder() : options_.dataDir;
    folderLock_ = engine::DataFolderLock::Acquire(folder, error);
    if (!folderLock_) {
        return false;
    }
    if (!OpenWindow(error)) {
        return false;
    }
    Build();
    return true;
}

// The listener is added before the window is created, so that warnings and errors raised while
// opening it reach the transcript too. No engine exists at that point; Say still works because
// now() counts a missing engine as zero frames.
bool DesktopGame::OpenWindow(std::string& error) {
    windowLog_.SetEcho(!scripted());
    if (scripted()) {
        windowLog_.messageReceived.Add(
            [this](const std::string& message, const std::string&, engine::LogKind kind) {
                // Plain messages are dropped, which keeps a script's transcript to warnings and
                // errors.
                if (kind != engine::LogKind::Log) {
                    Say("log " + std::string(engine::LogKindName(kind)) + ": " + message);
                }
            });
    }
    engine::SdlWindow::Options window;
    if (options_.screen) {
        window.screen = {options_.screen->width, options_.screen->height};
        // With a phone given, the game keeps that phone's pixel size whatever size the window has.
        window.followWindow = false;
    } else {
        window.screen = {kDefaultWidth, kDefaultHeight};
    }
    window.fullscreen = options_.fullscreen;
    window_ = engine::SdlWindow::Create(window, windowLog_, error);
    return window_ != nullptr;
}

// The given phone's density wins, then the display's own if it reports a positive one, then the
// platform's default. It needs the window to be open unless a phone was given.
float DesktopGame::Dpi() const {
    if (options_.screen) {
        return options_.screen->dpi;
    }
    const float display = window_->displayDpi();
    return display > 0.0f ? display : engine::SdlPlatform::kDefaultDpi;
}

void DesktopGame::Build() {
    engine::SdlPlatform::Options platformOptions;
    platformOptions.dpi = Dpi();
    platformOptions.safeArea = options_.safeArea;
    if (scripted()) {
        platformOptions.fixedFrameTime = kScriptFrameTime;
    }
    auto platform = std::make_unique<engine::SdlPlatform>(*window_, platformOptions);
    platform_ = platform.get();

    // The data folder is already locked (see Start), so no other game writes its settings.
    engine::EngineConfig config;
    config.dataFolder = options_.dataDir;
    config.echoLog = !scripted();
    engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
    engine::Engine& engine = *engine_;
    // The running commentary is for a developer: a debug build prints it, a release one when asked.
    engine.log().SetVerbose(options_.verbose || engine.application().isDebugBuild());
    if (!scripted()) {
        engine.log().Info("Screen density: " +
                          std::to_string(static_cast<int>(std::lround(platformOptions.dpi))) +
                          " dpi" +
                          (options_.screen || window_->displayDpi() > 0.0f
                               ? std::string()
                               : " (the display reports none; taking a desktop's)"));
    }
    if (scripted()) {
        watcher_ = std::make_unique<sim::SceneWatcher>(
            engine, transcript_, [this] { return now(); }, options_.fullStore);
        engine.SetClock(
            std::make_unique<sim::SimulatedClock>(startedAt_, [this] { return now(); }));
        engine.Service<Trickfield::AnalyticsService>().Use(
            std::make_unique<sim::TranscriptAnalytics>(
                [this](const std::string& line) { Say(line); },
                std::make_unique<Trickfield::AnalyticsQueueFile>(
                    engine.application().persistentDataPath() /
                        Trickfield::AnalyticsQueueFile::fileName,
                    [&engine] { return engine.clock().Now(); }, engine.log())));
    }

    engine.AddFramePasses(std::make_unique<engine::PointerDispatch>(engine));
    // The builders size text by the font they find, so the real one comes first.
    engine.Service<engine::FontService>().UseTrueType();
    auto backend = engine::WindowBackend::Create(*window_, engine.log());
    backend_ = backend.get();
    auto frames = std::make_unique<engine::FrameRenderer>(engine, std::move(backend));
    const engine::FrameRenderer& drawn = *frames;
    engine.AddFramePasses(std::move(frames));
    if (backend_ != nullptr) {
        engine::WorldScaleGovernor::Limits limits;
        limits.highest = options_.worldScale;
        // A script's frames take the same time however long drawing takes: its pictures stay
        // at the scale asked for.
        limits.lowest = scripted() ? limits.highest : limits.highest * 0.5f;
        engine.AddFramePasses(std::make_unique<engine::AdaptiveWorldScale>(
            engine.time(), drawn, backend_->renderer(), limits));
    }
    audio_ =
        std::make_unique<engine::AudioOutput>(engine.Service<engine::AudioMixer>(), engine.log());

    hands_ = std::make_unique<WindowHands>(engine, *window_, *platform_, kScriptFrameTime,
                                           [this] { Frame(); });
    if (scripted() && tilt_ != 0.0f) {
        hands_->Tilt(tilt_);  // a new run of the app on the same tilted phone
    }

    engine::SceneLoader& loader = engine.sceneLoader();
    std::function<void(const std::string&)> say;
    if (scripted()) {
        say = [this](const std::string& line) { Say(line); };
    }
    game_.Register(loader, say, catalogue_);
    game_.BuildFirstScene(loader, engine.scene(), options_.skipSplash);
    if (watcher_) {
        watcher_->Poll();
    }
}

void DesktopGame::TearDown() {
    if (!engine_) {
        return;
    }
    hands_.reset();
    // The sound output goes before the mixer it plays.
    audio_.reset();
    // The watcher stays for the shutdown, which may still write settings.
    engine_->Shutdown();
    framesBefore_ += static_cast<long long>(engine_->time().frameCount());
    watcher_.reset();
    // The renderer frees its buffers in the window's context, which is still current.
    engine_.reset();
    platform_ = nullptr;
    backend_ = nullptr;
}

void DesktopGame::Close() {
    if (closed_) {
        return;
    }
    TearDown();
    folderLock_.reset();
    closed_ = true;
}

// Time is a count of frames: 120 from earlier engines, 30 idle and 60 in this one make 210 frames,
// or 3.5 s. Counting whole frames avoids the rounding drift of adding 1/60 again and again.
double DesktopGame::now() const {
    const long long frames = framesBefore_ + idleFrames_ +
                             (engine_ ? static_cast<long long>(engine_->time().frameCount()) : 0);
    return static_cast<double>(frames) * kScriptFrameTime;
}

// The app's and the platform's quit flags belong to the current engine and vanish with it, while
// framesShown_ is kept through Restart, so the frame limit covers all runs together.
bool DesktopGame::quitRequested() const {
    return closed_ || (engine_ && engine_->application().quitRequested()) ||
           (platform_ != nullptr && platform_->quitRequested()) ||
           (options_.frames && framesShown_ >= *options_.frames);
}

glm::ivec2 DesktopGame::screenSize() const {
    return window_->viewport().gameSize();
}

// Events are pumped first so that input queued by a person or by the hands is seen by the step of
// the same frame. The watcher polls after the step, to report what that frame changed.
void DesktopGame::Frame() {
    if (!engine_) {
        return;
    }
    platform_->PumpEvents(*engine_);
    if (platform_->inBackground()) {
        // Minimised: the app gets no frames until it comes back.
        if (scripted()) {
            // Game time still passes for a script, so a RunUntil limit is reached even while the
            // window is minimised.
            ++idleFrames_;
        } else {
            // Waiting for an event keeps the loop in Play from spinning while there is nothing to
            // draw.
            platform_->WaitForEvent(100);
        }
        return;
    }
    engine_->Step(platform_->FrameTime());
    audio_->Pump();
    ++framesShown_;
    if (watcher_) {
        watcher_->Poll();
    }
    // A gesture goes on calling Frame after a quit is requested, so the flag keeps the line from
    // being written again for each remaining frame.
    if (scripted() && quitRequested() && !quitAnnounced_) {
        quitAnnounced_ = true;
        Say("quit");
    }
}

void DesktopGame::Play() {
    while (!quitRequested()) {
        Frame();
    }
}

// Moves now() on by one frame either way, which is what lets Frames and RunUntil finish while the
// game is paused.
void DesktopGame::StepOrIdle() {
    if (!paused_) {
        Frame();
        return;
    }
    // Paused by the script: time passes without frames; the window still hears its events.
    platform_->PumpEvents(*engine_);
    ++idleFrames_;
}

// Ends early when a quit is requested; a count of zero or less runs nothing.
void DesktopGame::Frames(int count) {
    for (int i = 0; i < count && !quitRequested(); ++i) {
        StepOrIdle();
    }
}

void DesktopGame::Seconds(double seconds) {
    Frames(FramesFor(seconds));
}

// Aiming comes first, so a button no finger can reach leaves no click line. The line is written,
// and the button's path read, before the tap, because the tap runs frames that may print lines of
// their own or remove the button.
std::optional<std::string> DesktopGame::TapButton(const engine::Button& button) {
    std::string problem;
    const auto point = hands_->AimAt(button, problem);
    if (!point) {
        return problem;
    }
    Say("click " + button.gameObject().Path());
    hands_->TapAt(*point);
    return std::nullopt;
}

// The line is written first so that it stands ahead of anything the shutdown reports. The window,
// the tilt and the frame counts carry over to the new run.
void DesktopGame::Restart() {
    Say("restart");
    TearDown();
    paused_ = false;  // a new process starts running
    Build();
}

std::optional<std::string> DesktopGame::Screenshot(const std::filesystem::path& file) {
    if (backend_ == nullptr) {
        return std::string("the window has no renderer (see the log)");
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        // A failure here is ignored on purpose: SavePng then cannot write the file, and that is
        // what gets reported.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!backend_->SavePng(file)) {
        return "could not write " + file.string();
    }
    return std::nullopt;
}

// Named keys are looked up first; otherwise a single visible character stands for its key. Runs
// frames for as long as the key is held.
std::optional<std::string> DesktopGame::PressKey(const std::string& name, double seconds) {
    static const std::map<std::string, SDL_Keycode> named = {
        {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},         {"up", SDLK_UP},
        {"down", SDLK_DOWN}, {"space", SDLK_SPACE},         {"escape", SDLK_ESCAPE},
        {"f11", SDLK_F11},   {"backspace", SDLK_BACKSPACE}, {"return", SDLK_RETURN},
        {"tab", SDLK_TAB},   {"backquote", SDLK_BACKQUOTE},
    };
    SDL_Keycode key = SDLK_UNKNOWN;
    if (const auto it = named.find(name); it != named.end()) {
        key = it->second;
    } else if (name.size() == 1 && std::isgraph(static_cast<unsigned char>(name[0]))) {
        // SDL's key codes for letters are the lower-case characters, so "A" and "a" press the same
        // key. The cast keeps a negative char out of tolower, where it would be undefined.
        key = std::tolower(static_cast<unsigned char>(name[0]));
    } else {
        return "unknown key '" + name +
               "' (left, right, up, down, space, escape, backspace, return, tab, backquote, f11, "
               "or one character)";
    }
    // The inner minimum covers a positive time so tiny that it rounds to 0 frames; 0.5 s holds the
    // key for 30.
    hands_->Key(key, seconds > 0.0 ? std::max(FramesFor(seconds), 1) : 1);
    return std::nullopt;
}

void DesktopGame::AddScriptCommands(sim::ScriptRunner& runner) {
    runner.AddCommand(
        "key", 1, 2, [this](const std::vector<std::string>& args) -> sim::ScriptRunner::Outcome {
            if (paused_) {
                return std::string("the game is paused and takes no input until 'resume'");
            }
            double seconds = 0.0;
            if (args.size() == 2) {
                const auto read = sim::ReadNumber<double>(args[1]);
                if (!read || !std::isfinite(*read) || *read < 0.0) {
                    return "'" + args[1] + "' is not a number of seconds";
                }
                seconds = *read;
            }
            Say("input key " + args[0] + (args.size() == 2 ? " " + args[1] : std::string()));
            return PressKey(args[0], seconds);
        });
}

}  // namespace desktop
