#include "engine/runtime/Engine.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"

namespace engine {

Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : config_(std::move(config)),
      routines_(time_),
      delayedCalls_(time_),
      application_(config_.dataFolder, config_.debugBuild),
      sceneLoader_(log_),
      platform_(std::move(platform)),
      scene_(std::make_unique<Scene>(*this)) {
    log_.SetEcho(config_.echoLog);
}

Engine::~Engine() { Shutdown(); }

void Engine::Step(double realFrameTime) {
    time_.BeginFrame(realFrameTime);
    InputSnapshot snapshot = input_.snapshot();
    platform_->PollInput(snapshot);
    input_.SetSnapshot(snapshot);

    scene_->RunStart();
    scene_->RunUpdate();
    routines_.ResumeDue();
    delayedCalls_.RunDue();
    scene_->RunLateUpdate();
    scene_->RunGUI();
    scene_->FinishFrame();
    sceneLoader_.Advance(*scene_);
    Flush();
    platform_->Present(*scene_);
}

void Engine::SetPaused(bool paused) {
    scene_->SendApplicationPause(paused);
    if (paused) {
        Flush();
    }
}

void Engine::SetFocused(bool focused) { scene_->SendApplicationFocus(focused); }

void Engine::Shutdown() {
    if (!scene_) {
        return;
    }
    Flush();
    scene_.reset();
    Flush();
}

void Engine::Flush() {}

}  // namespace engine
