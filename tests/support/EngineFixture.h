#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"

namespace engine {
class Clock;
class Engine;
class HeadlessPlatform;
struct EngineConfig;
}  // namespace engine

// An engine on the headless platform, stepped at 60 frames per second. A test that only reads
// the engine's services uses `services()`; one that steps, pauses or configures the engine
// itself includes engine/runtime/Engine.h and uses `engine_`.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // Starts a new engine on the fixture's data folder (ending the one before, if any), as a new
    // run of the game would; `config` may bring other settings, such as an assets folder.
    void StartEngine();
    void StartEngine(engine::EngineConfig config);

    // The engine goes first, so components never outlive what the test handed them.
    void TearDown() override;

    void Frames(int count);
    // Replaces the engine's local clock (a test moves time by hand).
    void SetClock(std::unique_ptr<engine::Clock> clock);
    // Ends the game as quitting would: the settings are flushed and the scene destroyed.
    void ShutdownEngine();

    engine::Scene& scene() const;
    engine::Services& services() const;

    TempFolder dataFolder_;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> logLines_;
    std::vector<std::string> errorLines_;
};
