/*
 * Builds the engine's parts from a config, drives them through each frame and tears them down.
 * RunFrame pumps platform events and passes the platform's frame time to Step, which takes input
 * through the scene, routines and passes to the finished frame. Frames, pause and focus events and
 * shutdown run inside a CurrentScope, which puts this engine on the Services stack and takes it
 * off on return. Once Shutdown has destroyed the scene, no further frame or event may be run.
 */
#include "engine/runtime/Engine.h"

#include <utility>

#include "engine/core/Paths.h"
#include "engine/core/SystemClock.h"
#include "engine/platform/api/Platform.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
EngineConfig WithDefaults(EngineConfig config) {
    if (config.dataFolder.empty()) {
        config.dataFolder = Paths::DefaultDataFolder();
    }
    if (config.assetsFolder.empty()) {
        config.assetsFolder = Paths::AssetsFolder();
    }
    if (config.bundleFolder.empty()) {
        config.bundleFolder = Paths::BundleFolder();
    }
    return config;
}
}  // namespace

// Members initialise in the header's order, so config_ has its default folders before
// application_, settings_ and resources_ read them. A seed of 0 still counts as a seed, because
// the optional is tested and not its value.
Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : config_(WithDefaults(std::move(config))),
      routines_(time_),
      delayedCalls_(time_),
      application_(config_.dataFolder, config_.debugBuild),
      settings_(config_.dataFolder / "settings.json", log_, config_.settingsWriter, MoveFileDurably,
                config_.settingsReader),
      resources_(config_.assetsFolder, log_, config_.bundleFolder, config_.shelf),
      random_(config_.seed ? Random(*config_.seed) : Random()),
      clock_(std::make_unique<SystemClock>()),
      sceneLoader_(log_),
      platform_(std::move(platform)),
      services_({*this, log_, time_, input_, routines_, delayedCalls_, application_, settings_,
                 resources_, random_, sceneLoader_}),
      scene_(std::make_unique<Scene>(services_)) {
    log_.SetEcho(config_.echoLog);
    services_.SetClock(*clock_);
    Services::Push(services_);
}

// Forget comes last because Shutdown still makes this engine current while the scene is destroyed.
Engine::~Engine() {
    Shutdown();
    Services::Forget(services_);
}

Engine& Engine::Current() {
    return Services::Current().engine();
}

bool Engine::Exists() {
    return Services::Exists();
}

Engine::CurrentScope::CurrentScope(Engine& engine) : engine_(engine) {
    Services::Push(engine_.services_);
}

Engine::CurrentScope::~CurrentScope() {
    Services::Pop(engine_.services_);
}

void Engine::Step(double realFrameTime) {
    const CurrentScope current(*this);
    time_.BeginFrame(realFrameTime);
    // Polling starts from the previous snapshot, so whatever the platform leaves untouched carries
    // over.
    InputSnapshot snapshot = input_.snapshot();
    platform_->PollInput(snapshot);
    input_.SetSnapshot(snapshot);
    for (const auto& passes : passes_) {
        passes->AfterInput();
    }

    scene_->RunStart();
    scene_->RunUpdate();
    routines_.ResumeDue();
    delayedCalls_.RunDue();
    scene_->RunLateUpdate();
    guiPassBegins.Raise();
    scene_->RunGUI();
    guiPassEnds.Raise();
    scene_->FinishFrame();
    sceneLoader_.Advance(*scene_);
    // Placed after destruction and scene switching, so settings changed there are saved in the
    // same frame.
    Flush();
    for (const auto& passes : passes_) {
        passes->EndOfFrame();
    }
    platform_->EndFrame();
}

void Engine::RunFrame() {
    const CurrentScope current(*this);
    platform_->PumpEvents(*this);
    Step(platform_->FrameTime());
}

void Engine::AddFramePasses(std::unique_ptr<FramePasses> passes) {
    if (passes) {
        passes_.push_back(std::move(passes));
    }
}

void Engine::SetPaused(bool paused) {
    const CurrentScope current(*this);
    scene_->SendApplicationPause(paused);
    if (paused) {
        Flush();
    }
}

void Engine::SetFocused(bool focused) {
    const CurrentScope current(*this);
    scene_->SendApplicationFocus(focused);
}

void Engine::Shutdown() {
    // The destructor calls this again after an explicit Shutdown; the empty scene_ makes that a
    // no-op.
    if (!scene_) {
        return;
    }
    const CurrentScope current(*this);
    Flush();
    scene_.reset();
    // Saves settings that the scene's components changed while being destroyed.
    Flush();
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        clock_ = std::move(clock);
        services_.SetClock(*clock_);
    }
}

void Engine::Flush() {
    if (settings_.IsDirty()) {
        settings_.Flush();
    }
}

}  // namespace engine
