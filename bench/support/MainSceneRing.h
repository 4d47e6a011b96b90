#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"

namespace bench {

// The real main scene on the headless platform, as the gameplay benchmarks play it: the reference
// phone's screen, the player's hands on a gesture driver, the device held flat, a fresh data
// folder, and the gameplay screen found.
class MainSceneRing {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    // `drawEveryFrame` makes the draw list each frame (with no device behind it).
    MainSceneRing(const std::string& dataFolderName, bool drawEveryFrame) {
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        platform_ = platform.get();
        engine::EngineConfig config;
        config.echoLog = false;
        config.seed = 1;
        config.dataFolder = std::filesystem::temp_directory_path() / dataFolderName;
        std::filesystem::remove_all(config.dataFolder);
        engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
        if (drawEveryFrame) {
            engine_->AddFramePasses(std::make_unique<engine::FrameRenderer>(*engine_, nullptr));
        }
        driver_ = std::make_unique<engine::GestureDriver>(*engine_, *platform_);
        driver_->SetScreen(kWidth, kHeight, 440.0f);
        driver_->SetAcceleration({0.0f, 0.0f, -1.0f});
        Trickfield::SwipeController::expectedInput = Trickfield::InputAction::none;
        Trickfield::RegisterGameScenes(engine_->sceneLoader());
        engine_->sceneLoader().BuildNow(engine_->scene(), Trickfield::kMainSceneName);
        screen_ = engine_->scene().FindObjectOfType<Trickfield::GamePlayScreen>(true);
        if (screen_ == nullptr) {
            throw std::logic_error("the main scene has no gameplay screen");
        }
        driver_->Steps(2);
    }

    ~MainSceneRing() {
        driver_.reset();
        engine_.reset();
        Trickfield::SwipeController::expectedInput = Trickfield::InputAction::none;
    }

    MainSceneRing(const MainSceneRing&) = delete;
    MainSceneRing& operator=(const MainSceneRing&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::GestureDriver& driver() { return *driver_; }
    Trickfield::GamePlayScreen& screen() { return *screen_; }

    // One frame with the device tilted a little against the rider's lean.
    void BalancedFrame() {
        driver_->SetAcceleration({std::clamp(screen_->zvalue * 0.01f, -0.05f, 0.05f), 0.0f, -1.0f});
        driver_->Step();
    }

private:
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::GestureDriver> driver_;
    Trickfield::GamePlayScreen* screen_ = nullptr;
};

}  // namespace bench
