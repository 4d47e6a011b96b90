/*
 * Runs an engine for a test on the headless platform. StartEngine replaces the engine and clears
 * the collected lines, then listens to the new engine's log; Frames steps it by a fixed 1/60 s.
 * The accessors go through engine_, so they can't be used after TearDown.
 */
#include "EngineFixture.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"

EngineFixture::EngineFixture() {
    StartEngine();
}

EngineFixture::~EngineFixture() = default;

void EngineFixture::StartEngine() {
    StartEngine(engine::EngineConfig{});
}

void EngineFixture::StartEngine(engine::EngineConfig config) {
    // The old engine ends before the new one opens the same data folder.
    engine_.reset();
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    // The engine takes ownership below, so this pointer is good only while engine_ lives.
    platform_ = platform.get();
    config.echoLog = false;
    config.dataFolder = dataFolder_.path();
    engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
    logLines_.clear();
    errorLines_.clear();
    engine_->log().messageReceived.Add(
        [this](const std::string& message, const std::string&, engine::LogKind kind) {
            logLines_.push_back(message);
            if (kind == engine::LogKind::Error) {
                errorLines_.push_back(message);
            }
        });
}

void EngineFixture::TearDown() {
    engine_.reset();
}

void EngineFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_->Step(1.0 / 60.0);
    }
}

void EngineFixture::SetClock(std::unique_ptr<engine::Clock> clock) {
    engine_->SetClock(std::move(clock));
}

void EngineFixture::ShutdownEngine() {
    engine_->Shutdown();
}

engine::Scene& EngineFixture::scene() const {
    return engine_->scene();
}

engine::Services& EngineFixture::services() const {
    return engine_->services();
}
