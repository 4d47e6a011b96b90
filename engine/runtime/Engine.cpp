#include "engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/SystemClock.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// The engines of this thread, oldest first; an engine running a frame is pushed again on top
// for the frame's length. Tests and soak runs make engine after engine in one process.
thread_local std::vector<Engine*> liveEngines;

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
      scene_(std::make_unique<Scene>(*this)) {
    log_.SetEcho(config_.echoLog);
    liveEngines.push_back(this);
}

Engine::~Engine() {
    Shutdown();
    std::erase(liveEngines, this);
}

Engine& Engine::Current() {
    if (liveEngines.empty()) {
        throw std::logic_error("no engine exists on this thread");
    }
    return *liveEngines.back();
}

bool Engine::Exists() {
    return !liveEngines.empty();
}

Engine::CurrentScope::CurrentScope(Engine& engine) : engine_(engine) {
    liveEngines.push_back(&engine_);
}

Engine::CurrentScope::~CurrentScope() {
    const auto last = std::find(liveEngines.rbegin(), liveEngines.rend(), &engine_);
    if (last != liveEngines.rend()) {
        liveEngines.erase(std::next(last).base());
    }
}

void Engine::Step(double realFrameTime) {
    const CurrentScope current(*this);
    time_.BeginFrame(realFrameTime);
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
    if (!scene_) {
        return;
    }
    const CurrentScope current(*this);
    Flush();
    scene_.reset();
    Flush();
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        clock_ = std::move(clock);
    }
}

void Engine::Flush() {
    if (settings_.IsDirty()) {
        settings_.Flush();
    }
}

}  // namespace engine
