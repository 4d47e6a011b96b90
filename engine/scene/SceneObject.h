#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene: a name, an active flag, a transform and components. An object is active
// in the hierarchy when it and all its ancestors are active; only then are its components called.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, bool isUI);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() const { return *transform_; }
    // The rect transform of a UI object; null for other objects.
    RectTransform* rectTransform() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Scheduled for destruction at the end of this frame, or already destroyed.
    bool destroyed() const { return destroyRequested_; }
    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first descendant (depth first, in child order) with this name; this object excluded.
    SceneObject* FindDescendant(std::string_view name) const;
    // The object's path from its root, names joined by '/'.
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Called by the transform after a parent change, with the active state before it.
    void OnParentChanged(bool wasActiveInHierarchy);

    Scene& scene_;
    std::string name_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool isUI_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by the scene
    bool destroyRequested_ = false;
    bool persistent_ = false;  // survives scene loads
    // Active in the hierarchy, but its components have not yet been told (an ancestor's
    // OnEnable calls are still running).
    bool enablePending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const Transform* child : transform_->children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) {
        return found;
    }
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    for (const Transform* child : transform_->children()) {
        auto below = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_.get(); t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
