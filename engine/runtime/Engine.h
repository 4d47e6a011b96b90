#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/time/Time.h"

namespace engine {

class Platform;
class Scene;

struct EngineConfig {
    std::filesystem::path dataFolder;    // the persistent data folder
    std::filesystem::path assetsFolder;  // authored content
    bool echoLog = true;                 // copy log lines to standard error
    bool debugBuild = false;
};

// The running game: the services every component reaches through `engine()`, the one scene, and
// the frame loop. The frame order is fixed: input, Start of new components, Update, routines and
// due delayed calls, LateUpdate, the GUI pass, end-of-frame destruction and scene switching, the
// settings flush, and presenting the frame.
class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<Platform> platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    const Time& time() const { return time_; }
    Time& time() { return time_; }
    const Input& input() const { return input_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    Application& application() { return application_; }
    SceneLoader& sceneLoader() { return sceneLoader_; }
    Scene& scene() { return *scene_; }
    Platform& platform() { return *platform_; }
    const EngineConfig& config() const { return config_; }

    // Runs one frame that took `realFrameTime` seconds of real time.
    void Step(double realFrameTime);

    // The operating system paused or resumed the app; pausing also flushes the settings.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Ends the game: flushes the settings and destroys the scene.
    void Shutdown();

private:
    void Flush();

    EngineConfig config_;
    Log log_;
    Time time_;
    Input input_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    Application application_;
    SceneLoader sceneLoader_;
    std::unique_ptr<Platform> platform_;
    // Declared last so it is destroyed first, while every service it may call still exists.
    std::unique_ptr<Scene> scene_;
};

}  // namespace engine
