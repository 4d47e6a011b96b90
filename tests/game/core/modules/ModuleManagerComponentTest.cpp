/*
 * Checks what happens when a ModuleManager component wakes in a scene: the modules of its
 * configuration are initialized and entered in the static registry allModules, or a failure is
 * logged and the registry stays empty. As the registry outlives any one engine, a module left in
 * it would leak into the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/modules/GameConfig.h"
#include "game/core/modules/ModuleConfig.h"
#include "game/core/modules/ModuleManager.h"

namespace Trickfield {
namespace {

class Trainer : public IModule {
public:
    // Counts the calls so that a second initialization would be noticed.
    void Initialize(const ModuleConfig<>&) override { ++initializations; }
    int initializations = 0;
};

class TrainerConfig : public ModuleConfig<Trainer> {};

// A headless engine whose log lines are collected; the registry is emptied around each test.
class ModuleManagerComponentTest : public ::testing::Test {
protected:
    ModuleManagerComponentTest() {
        engine::EngineConfig config;
        config.echoLog = false;
        engine_ =
            std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessPlatform>());
        engine_->log().messageReceived.Add(
            [this](const std::string& message, const std::string&, engine::LogKind) {
                logLines.push_back(message);
            });
    }
    void SetUp() override { ModuleManager::allModules.clear(); }
    void TearDown() override {
        // The engine goes first, while logLines still exists to take a line logged during
        // shutdown. Left to the destructor, logLines would be destroyed before engine_, as members
        // go in reverse order.
        engine_.reset();
        ModuleManager::allModules.clear();
    }

    // Adds a module manager with `config`, set before the component wakes as a scene builder
    // would.
    void AddManager(GameConfig* config) {
        // The component wakes when batch is destroyed at the end of this function, by which time
        // config is set.
        const auto batch = engine_->scene().BeginBatch();
        auto& manager =
            engine_->scene().CreateObject("moduleManager").AddComponent<ModuleManager>();
        manager.config = config;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> logLines;
};

TEST_F(ModuleManagerComponentTest, WakingRegistersTheConfiguredModules) {
    auto trainer = std::make_shared<TrainerConfig>();
    GameConfig config;
    config.allConfigs = {trainer};

    AddManager(&config);

    EXPECT_EQ(ModuleManager::GetModule<Trainer>(), trainer->GetModuleInstance());
    EXPECT_EQ(trainer->GetModuleInstance()->initializations, 1);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ModuleManagerComponentTest, WithoutConfigurationNothingIsRegistered) {
    AddManager(nullptr);
    EXPECT_TRUE(ModuleManager::allModules.empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ModuleManagerComponentTest, ABrokenConfigurationIsLoggedNotThrown) {
    GameConfig config;
    // A usable entry stands before the empty one, so an empty registry shows that a failure keeps
    // the good modules out as well. The index in the message counts from 0.
    config.allConfigs = {std::make_shared<TrainerConfig>(), nullptr};

    EXPECT_NO_THROW(AddManager(&config));

    EXPECT_TRUE(ModuleManager::allModules.empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0],
              "ModuleManager could not create its modules: GameConfig.allConfigs has an empty "
              "entry at index 1");
}

}  // namespace
}  // namespace Trickfield
