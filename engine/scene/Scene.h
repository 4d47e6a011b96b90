#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Canvas;
class Engine;
class Services;

// All scene objects of the running game, in creation order, which is also the order in which
// their components are updated. Destruction is deferred to the end of the frame.
class Scene {
public:
    explicit Scene(Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // What the engine offers (time, input, routines, settings, ...), and the engine itself.
    Services& services() const { return services_; }
    Engine& engine() const;

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object with a rect transform, for UI.
    SceneObject& CreateUIObject(std::string name, Transform* parent = nullptr);

    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Keeps a root object (and everything under it) when another scene is loaded.
    void DontDestroyOnLoad(SceneObject& root);

    // The first object, in creation order, that is active in the hierarchy and has this name.
    SceneObject* Find(std::string_view name) const;
    // Like Find, inactive objects included.
    SceneObject* FindIncludingInactive(std::string_view name) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> Roots() const;

    // Hierarchy order, the order an author reads the scene in: each root in creation order, then
    // its children depth first in sibling order. Objects being destroyed are left out with
    // everything under them; with `activeOnly`, so are objects inactive in the hierarchy.
    std::vector<SceneObject*> InHierarchyOrder(bool activeOnly = true) const;
    // The same for one object and everything under it, appended to `found`.
    static void AppendInHierarchyOrder(SceneObject& from, bool activeOnly,
                                       std::vector<SceneObject*>& found);

    // While a batch is open, new components wait: they are woken (Awake, then OnEnable) in
    // creation order when the outermost batch closes, after the builder has set their fields.
    class Batch {
    public:
        explicit Batch(Scene& scene) : scene_(&scene) { ++scene_->batchDepth_; }
        ~Batch() { scene_->EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene* scene_;
    };
    [[nodiscard]] Batch BeginBatch() { return Batch(*this); }

    // Frame passes, called by the engine's frame loop in this order.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunGUI();
    // Carries out the destructions requested during the frame.
    void FinishFrame();

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Counts the UI layouts computed; a rect transform's placement is current while its stamp
    // equals this. Zero until the first layout.
    std::uint64_t layoutStamp() const { return layoutStamp_; }
    std::uint64_t BeginLayout() { return ++layoutStamp_; }
    // The canvases that have woken, in the order they woke; a canvas adds itself.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Components that draw or see the world (cameras, meshes, particles, trails), in the order
    // they woke; each adds itself, so drawing visits only these.
    const std::vector<Component*>& drawables() const { return drawables_; }
    void AddDrawable(Component& component);
    void RemoveDrawable(Component& component);

    // Destroys every object now, except those kept with DontDestroyOnLoad when `keepPersistent`.
    void Clear(bool keepPersistent);

private:
    friend class SceneObject;
    friend class Component;

    SceneObject& Create(std::string name, Transform* parent, bool isUI);
    void Register(Component& component);
    void EndBatch();
    void PropagateActive(SceneObject& object, bool active);
    void Activate(SceneObject& object);
    void MarkActive(SceneObject& object,
                    std::vector<std::pair<SceneObject*, std::shared_ptr<bool>>>& branch);
    void EnableComponents(SceneObject& object);
    void Deactivate(SceneObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    void MarkDestroyed(SceneObject& object);
    void QueueStrayMarkedObjects();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void ReleaseComponent(Component& component);
    void Sweep();
    static bool Runs(const Component& component);

    Services& services_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingAwake_;
    std::vector<SceneObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    int batchDepth_ = 0;
    std::uint64_t layoutStamp_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Component*> drawables_;
    bool sweepNeeded_ = false;
};

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* component : components_) {
        if (component->destroyed_ ||
            (!includeInactive && !component->gameObject().activeInHierarchy())) {
            continue;
        }
        if (auto* match = dynamic_cast<T*>(component)) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* component : components_) {
        if (component->destroyed_ ||
            (!includeInactive && !component->gameObject().activeInHierarchy())) {
            continue;
        }
        if (auto* match = dynamic_cast<T*>(component)) {
            found.push_back(match);
        }
    }
    return found;
}

}  // namespace engine
