#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

// An engine on the headless platform, stepped at 60 frames per second.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { StartEngine(); }

    // Starts a new engine on the fixture's data folder (ending the one before, if any), as a new
    // run of the game would; `config` may bring other settings, such as an assets folder.
    void StartEngine(engine::EngineConfig config = {}) {
        engine_.reset();
        auto platform = std::make_unique<engine::HeadlessPlatform>();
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

    // The engine goes first, so components never outlive what the test handed them.
    void TearDown() override { engine_.reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->Step(1.0 / 60.0);
        }
    }

    engine::Scene& scene() { return engine_->scene(); }

    TempFolder dataFolder_;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> logLines_;
    std::vector<std::string> errorLines_;
};
