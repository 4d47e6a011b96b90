/*
 * Runs the game on a headless engine and keeps what must outlast one engine: the frame counts
 * behind the simulated time, the transcript, the folder lock, the pictures and the invariants.
 * Start prepares these and calls Build, which makes the engine, watcher and driver and opens the
 * first scene; Restart is TearDown followed by Build. The driver's step signal leads to OnFrame,
 * which feeds the transcript, the checks and the pictures. While the game is paused, Frames and
 * Seconds count idle frames instead of stepping. Methods that use the engine or the driver need a
 * successful Start first.
 */
#include "app/sim/core/Simulator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/script/SceneWatcher.h"
#include "app/script/ScriptRunner.h"
#include "app/script/SimulatedClock.h"
#include "app/script/TranscriptAnalytics.h"
#include "app/sim/core/FramePictures.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/PlayerDriver.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontService.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatch.h"
#include "game/analytics/AnalyticsQueueFile.h"
#include "game/analytics/AnalyticsService.h"

namespace sim {

Simulator::Simulator(SimOptions options, GameSetup game, std::ostream* out)
    : options_(std::move(options)),
      game_(std::move(game)),
      transcript_(out),
      startedAt_(std::chrono::system_clock::now()) {}

Simulator::~Simulator() {
    TearDown();
}

// Time is a count of whole frames, not a running sum of 1/60, so no rounding error builds up. With
// 600 frames from earlier engines, 120 idle ones and 180 in this engine, it is 900 / 60 = 15
// seconds.
double Simulator::now() const {
    const long long frames = framesBefore_ + idleFrames_ +
                             (engine_ ? static_cast<long long>(engine_->time().frameCount()) : 0);
    return static_cast<double>(frames) * kFrameTime;
}

// Build runs last, after each step that can fail, so a false return leaves no engine behind. The
// lock is taken before anything is built on the data folder.
bool Simulator::Start(std::string& error) {
    if (options_.catalogue) {
        catalogue_ = GameSetup::ReadCatalogue(*options_.catalogue, error);
        if (!catalogue_) {
            return false;
        }
    }
    // The desktop game's lock: a simulator and a game never save into one folder together.
    folderLock_ = engine::DataFolderLock::Acquire(options_.dataDir, error);
    if (!folderLock_) {
        return false;
    }
    if (options_.render && !StartPictures(error)) {
        return false;
    }
    Build();
    return true;
}

bool Simulator::StartPictures(std::string& error) {
    picturesLog_.SetEcho(false);
    picturesLog_.messageReceived.Add([this](const std::string& message, const std::string&,
                                            engine::LogKind) { Say("log " + message); });
    const glm::ivec2 screen{options_.screen.width, options_.screen.height};
    pictures_ = FramePictures::Create(screen, picturesLog_, error);
    if (pictures_ == nullptr) {
        return false;
    }
    if (options_.record) {
        const int every = std::max(1, 60 / options_.fps);
        return pictures_->StartRecording(*options_.record, every, error);
    }
    return true;
}

std::optional<std::string> Simulator::Screenshot(const std::filesystem::path& file) {
    if (pictures_ == nullptr) {
        return std::string("screenshot needs --render");
    }
    return pictures_->Screenshot(file);
}

void Simulator::Restart() {
    Say("restart");
    TearDown();
    paused_ = false;  // a new process starts running
    Build();
}

bool Simulator::quitRequested() const {
    return engine_ && engine_->application().quitRequested();
}

glm::ivec2 Simulator::screenSize() const {
    return {options_.screen.width, options_.screen.height};
}

void Simulator::Build() {
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform_ = platform.get();
    engine::EngineConfig config;
    config.dataFolder = options_.dataDir;
    config.echoLog = false;
    config.seed = options_.seed;
    config.shelf = shelf_;
    engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
    engine_->AddFramePasses(std::make_unique<engine::PointerDispatch>(*engine_));
    std::string noPictures;
    if (pictures_ != nullptr) {
        // Pictures show the game's real font; the builders size text by it, so it comes first.
        engine_->Service<engine::FontService>().UseTrueType();
    }
    // The message is still empty when no pictures were asked for, so the log line is for a failed
    // attach. Both cases get a renderer with nullptr, and the run goes on without pictures.
    if (pictures_ == nullptr || !pictures_->Attach(*engine_, noPictures)) {
        if (!noPictures.empty()) {
            Say("log error: " + noPictures);
        }
        engine_->AddFramePasses(std::make_unique<engine::FrameRenderer>(*engine_, nullptr));
    }
    // The invariants outlive the engine, so a loss of focus from before a restart has to be
    // cleared.
    invariants_.SetFocused(true);
    // The clock takes the one fixed start and now(), which counts the frames of earlier engines,
    // so a restart does not set the game's date back.
    engine_->SetClock(std::make_unique<SimulatedClock>(startedAt_, [this] { return now(); }));

    watcher_ = std::make_unique<SceneWatcher>(
        *engine_, transcript_, [this] { return now(); }, options_.fullStore);
    engine::Engine& engine = *engine_;
    engine_->Service<Trickfield::AnalyticsService>().Use(std::make_unique<TranscriptAnalytics>(
        [this](const std::string& line) { Say(line); },
        std::make_unique<Trickfield::AnalyticsQueueFile>(
            engine.application().persistentDataPath() / Trickfield::AnalyticsQueueFile::fileName,
            [&engine] { return engine.clock().Now(); }, engine.log())));

    driver_ = std::make_unique<engine::PlayerDriver>(engine, *platform_, kFrameTime);
    driver_->SetScreen(options_.screen.width, options_.screen.height, options_.screen.dpi);
    driver_->gestures().SetSafeArea(options_.safeArea);
    driver_->gestures().SetPlatform(engine::RuntimePlatform::Android);
    driver_->Tilt(tilt_);
    // Connected before the first scene opens, so OnFrame is in place for the first step. The
    // driver is new in each Build, so the tilt and this connection have to be given to it again.
    driver_->gestures().stepped.Add([this] { OnFrame(); });

    engine::SceneLoader& loader = engine_->sceneLoader();
    game_.Register(
        loader, [this](const std::string& line) { Say(line); }, catalogue_);
    game_.BuildFirstScene(loader, engine_->scene(), options_.skipSplash);
    watcher_->Poll();
    if (checking_) {
        invariants_.Started(*engine_);
    }
}

// Needs a started engine. Later calls change nothing, so a script may ask twice without the checks
// starting afresh; Build calls Started itself for each engine that follows.
void Simulator::CheckInvariants() {
    if (!checking_) {
        checking_ = true;
        invariants_.Started(*engine_);
    }
}

void Simulator::AddScriptCommands(ScriptRunner& runner) {
    runner.AddCommand("invariants", 0, 0, [this](const std::vector<std::string>&) {
        CheckInvariants();
        return ScriptRunner::Outcome();
    });
    runner.SetWatch([this]() -> ScriptRunner::Outcome {
        if (const auto& failure = invariants_.failure()) {
            return "invariant broken: " + *failure;
        }
        return std::nullopt;
    });
}

std::vector<std::optional<glm::vec2>> Simulator::ReachableAt(
    std::span<const engine::Button* const> buttons) {
    std::vector<std::optional<glm::vec2>> points;
    for (const engine::PlayerDriver::Aim& aim : driver_->AimAtEach(buttons)) {
        points.push_back(aim.point);
    }
    return points;
}

// The order matters: the driver refers to the engine and the platform and goes first, the
// invariants are told both before and after the shutdown, and the engine is destroyed once nothing
// here needs it. Without an engine this does nothing, so the destructor can run after a failed
// Start.
void Simulator::TearDown() {
    if (!engine_) {
        return;
    }
    driver_.reset();
    if (checking_) {
        invariants_.Ending(*engine_);
    }
    // The watcher stays for the shutdown, which may still write settings.
    engine_->Shutdown();
    if (checking_) {
        invariants_.Ended(*engine_);
    }
    // Taken while the engine still exists; without it now() would fall back after a restart.
    framesBefore_ += static_cast<long long>(engine_->time().frameCount());
    watcher_.reset();
    if (pictures_ != nullptr) {
        pictures_->Detach();
    }
    engine_.reset();
    platform_ = nullptr;
}

void Simulator::OnFrame() {
    watcher_->Poll();
    if (checking_) {
        invariants_.CheckFrame(*engine_);
    }
    if (pictures_ != nullptr) {
        pictures_->FrameDrawn();
    }
    if (quitRequested() && !quitAnnounced_) {
        quitAnnounced_ = true;
        Say("quit");
    }
}

void Simulator::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        StepOrIdle();
    }
}

void Simulator::Seconds(double seconds) {
    if (!paused_) {
        driver_->StepSeconds(seconds);
        return;
    }
    // Rounds up to whole frames: 0.26 seconds is 15.6 frames and counts as 16. The 1e-9 keeps a
    // quotient that rounding puts a hair above a whole number, such as 6.0000000001, at 6 and not
    // 7; a negative time counts as 0.
    idleFrames_ += std::max(static_cast<long long>(std::ceil(seconds / kFrameTime - 1e-9)), 0LL);
}

void Simulator::StepOrIdle() {
    if (paused_) {
        ++idleFrames_;
    } else {
        driver_->Step();
    }
}

std::optional<std::string> Simulator::TapButton(const engine::Button& button) {
    const engine::PlayerDriver::Aim aim = driver_->AimAt(button);
    if (!aim.point) {
        return aim.problem;
    }
    // Announced before the tap, so the click line stands above whatever the tap causes; a button
    // out of reach leaves no line.
    Say("click " + button.gameObject().Path());
    driver_->TapAt(*aim.point);
    return std::nullopt;
}

void Simulator::SetFocus(bool focused) {
    invariants_.SetFocused(focused);
    HandsGame::SetFocus(focused);
}

engine::PlayerDriver& Simulator::hands() {
    return *driver_;
}

}  // namespace sim
