#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

class Application;
class Clock;
class DelayedCalls;
class Engine;
class Input;
class Log;
class Random;
class Resources;
class RoutineScheduler;
class SceneLoader;
class SettingsStore;
class Time;

// Everything a running engine offers, in one list. Components reach it as `services()`, so code
// that only reads the time, the settings or the resources includes the header of that one
// service and never the frame loop's. The engine owns every service; this holds references.
//
// Made on first use, one per engine (`Service<T>()`), constructed from these services (or from the
// engine, where a service needs the engine itself) and destroyed with the engine, after the scene:
//   AudioMixer (engine/audio)        the channels' mixer and the output it feeds
//   FontService (engine/text)        the font every label lays out and draws with
//   UILayout (engine/ui)             the frame's UI layout, shared by hit testing and drawing
//   MeshLibrary (engine/geometry)    meshes shared by the renderers that ask for one
//   ImGuiContext (engine/gui)        the immediate-mode GUI of the debug console
// and the game's own (AnalyticsService, UiTheme).
// `Slot` keeps the values behind PerEngine and PerEngineEvent.
class Services {
public:
    struct Parts {
        Engine& engine;
        Log& log;
        Time& time;
        Input& input;
        RoutineScheduler& routines;
        DelayedCalls& delayedCalls;
        Application& application;
        SettingsStore& settings;
        Resources& resources;
        Random& random;
        SceneLoader& sceneLoader;
    };

    explicit Services(Parts parts) : parts_(parts) {}
    ~Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Engine& engine() const { return parts_.engine; }
    Log& log() const { return parts_.log; }
    Time& time() const { return parts_.time; }
    const Input& input() const { return parts_.input; }
    RoutineScheduler& routines() const { return parts_.routines; }
    DelayedCalls& delayedCalls() const { return parts_.delayedCalls; }
    Application& application() const { return parts_.application; }
    SettingsStore& settings() const { return parts_.settings; }
    Resources& resources() const { return parts_.resources; }
    Random& random() const { return parts_.random; }
    SceneLoader& sceneLoader() const { return parts_.sceneLoader; }
    // The local date and time; the engine replaces it when a test moves time by hand.
    const Clock& clock() const { return *clock_; }
    void SetClock(const Clock& clock) { clock_ = &clock; }

    template <typename T>
    T& Service();

    template <typename T>
    T& Slot(const void* key, const T& initial);
    template <typename T>
    T& Slot(const void* key);

    // The services of the engine running a frame or an event on this thread, else of the last
    // engine made that still exists. Throws std::logic_error when there is none.
    static Services& Current();
    static bool Exists();
    // Kept by the engine: `Push` when it is made and around each frame, `Pop` after.
    static void Push(Services& services);
    static void Pop(Services& services);
    static void Forget(Services& services);

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    // A service that needs only the other services is made from them; one that needs the
    // engine itself (its configuration, its frame passes) is made from the engine.
    template <typename T>
    struct ServiceHolder : Holder {
        explicit ServiceHolder(Services& services) : value(From(services)) {}
        static auto& From(Services& services) {
            if constexpr (std::is_constructible_v<T, Services&>) {
                return services;
            } else {
                return services.engine();
            }
        }
        T value;
    };
    template <typename T>
    struct SlotHolder : Holder {
        template <typename... Args>
        explicit SlotHolder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };

    Parts parts_;
    const Clock* clock_ = nullptr;
    std::map<std::type_index, std::unique_ptr<Holder>> services_;
    std::map<const void*, std::unique_ptr<Holder>> slots_;
};

template <typename T>
T& Services::Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) {
        it =
            services_.emplace(std::type_index(typeid(T)), std::make_unique<ServiceHolder<T>>(*this))
                .first;
    }
    return static_cast<ServiceHolder<T>&>(*it->second).value;
}

template <typename T>
T& Services::Slot(const void* key, const T& initial) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
        it = slots_.emplace(key, std::make_unique<SlotHolder<T>>(initial)).first;
    }
    return static_cast<SlotHolder<T>&>(*it->second).value;
}

template <typename T>
T& Services::Slot(const void* key) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
        it = slots_.emplace(key, std::make_unique<SlotHolder<T>>()).first;
    }
    return static_cast<SlotHolder<T>&>(*it->second).value;
}

}  // namespace engine
