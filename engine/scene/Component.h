#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/routine/Routine.h"

namespace engine {

class Engine;
class Input;
class Log;
class SceneObject;
class Services;
class Time;
class Transform;

// The base of all behaviour. The engine calls the hooks below; every one is optional. Components
// are created with SceneObject::AddComponent, never with `new`.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // What the engine offers; include the header of the service used (and Services.h).
    Services& services() const;
    // The engine itself, for code that steps, pauses or configures it (engine/runtime/Engine.h).
    Engine& engine() const;
    const Time& time() const;
    const Input& input() const;
    Log& log() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    template <typename T>
    T* GetComponent() const;

    // Timed routines, owned by this component. They stop when the object becomes inactive in the
    // hierarchy or is destroyed; disabling the component alone does not stop them. Starting one
    // while the object is inactive does nothing but log an error.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Calls `fn` after `seconds` of game time. Deactivation does not cancel it; destroying the
    // component does.
    void Schedule(std::string_view name, double seconds, std::function<void()> fn);
    void CancelScheduled(std::string_view name);
    bool IsScheduled(std::string_view name) const;

    // Reads false once the component has been destroyed; handed to weak references.
    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnGUI() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool pending_ = false;  // created inside a load batch, not yet awake
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
