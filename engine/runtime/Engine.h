#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourceShelf.h"
#include "engine/resources/Resources.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FramePasses.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"

namespace engine {

class Platform;
class Scene;

struct EngineConfig {
    std::filesystem::path dataFolder;    // the persistent data folder
    std::filesystem::path assetsFolder;  // authored content
    std::filesystem::path bundleFolder;  // content the build copies in (the font); see Paths
    bool echoLog = true;                 // copy log lines to standard error
    bool debugBuild = false;
    std::optional<std::uint32_t> seed;  // for repeatable random draws; none: a fresh seed
    // Resources loaded by earlier engines of this process, and kept for later ones; none: this
    // engine loads all it uses.
    std::shared_ptr<ResourceShelf> shelf;
    // How the settings file is read and written; tests put failures here.
    SettingsStore::FileReader settingsReader = SettingsStore::ReadFileStart;
    SettingsStore::FileWriter settingsWriter = WriteFileAtomically;
};

// The running game: the services (owned here, listed in Services, which components reach as
// `services()`), the one scene, the platform and the frame loop. Code that only uses a service
// includes Services.h and that service's header; this header is for code that makes, steps or
// pauses an engine. The frame order is fixed: input, the passes that follow input (pointer
// dispatch), Start of new components, Update, routines and due delayed calls, LateUpdate, the GUI
// pass, end-of-frame destruction and scene switching, the settings flush, the end-of-frame passes
// (layout, draw list, drawing), and showing the frame.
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
    SettingsStore& settings() { return settings_; }
    Resources& resources() { return resources_; }
    Random& random() { return random_; }
    const Clock& clock() const { return *clock_; }
    // Replaces the local clock (tests move time by hand).
    void SetClock(std::unique_ptr<Clock> clock);
    SceneLoader& sceneLoader() { return sceneLoader_; }
    Scene& scene() { return *scene_; }
    Platform& platform() { return *platform_; }
    const EngineConfig& config() const { return config_; }
    Services& services() { return services_; }

    // A service of the engine created on first use (one per engine; see Services).
    template <typename T>
    T& Service() {
        return services_.Service<T>();
    }

    // The engine that game code reaches through names that read as statics (see PerEngine): the
    // one running a frame or an event on this thread, else the last one made that still exists.
    // Throws std::logic_error when no engine exists; `Exists` says whether one does.
    static Engine& Current();
    static bool Exists();

    // The value this engine keeps under `key` (a PerEngine's address), made from `initial` on
    // first use and destroyed with the engine, after the scene.
    template <typename T>
    T& Slot(const void* key, const T& initial) {
        return services_.Slot<T>(key, initial);
    }
    template <typename T>
    T& Slot(const void* key) {
        return services_.Slot<T>(key);
    }

    // Raised around the GUI pass each frame, for an immediate-mode GUI to begin and end its frame.
    Event<> guiPassBegins;
    Event<> guiPassEnds;

    // Runs one frame that took `realFrameTime` seconds of real time.
    void Step(double realFrameTime);
    // Runs one frame on the platform's own clock, after pumping its events.
    void RunFrame();

    // Adds work to every following frame (see FramePasses); passes run in the order added.
    void AddFramePasses(std::unique_ptr<FramePasses> passes);

    // The operating system paused or resumed the app; pausing also flushes the settings.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Ends the game: flushes the settings and destroys the scene.
    void Shutdown();

private:
    // Makes this engine current while it runs a frame or an event, so that two engines alive at
    // once each see their own state.
    class CurrentScope {
    public:
        explicit CurrentScope(Engine& engine);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine& engine_;
    };

    void Flush();

    EngineConfig config_;
    Log log_;
    Time time_;
    Input input_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    Application application_;
    SettingsStore settings_;
    Resources resources_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    SceneLoader sceneLoader_;
    std::unique_ptr<Platform> platform_;
    std::vector<std::unique_ptr<FramePasses>> passes_;
    // The services made on first use and the per-engine slots live here, destroyed after the
    // scene.
    Services services_;
    // Declared last so it is destroyed first, while every service it may call still exists.
    std::unique_ptr<Scene> scene_;
};

}  // namespace engine
