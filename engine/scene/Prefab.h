#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class Scene;
class SceneObject;
class Transform;

// A recipe for an object tree. Instantiating builds a fresh copy under a parent; the recipe fills
// in the root object it is given (components, children, fields). Components of the copy wake
// after the recipe has finished, as they do when a scene is built.
class Prefab {
public:
    using Recipe = std::function<void(SceneObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Recipe recipe, bool isUI = false)
        : name_(std::move(name)), recipe_(std::move(recipe)), isUI_(isUI) {}

    explicit operator bool() const { return static_cast<bool>(recipe_); }
    const std::string& name() const { return name_; }

    SceneObject& Instantiate(Scene& scene, Transform* parent = nullptr) const;

private:
    std::string name_;
    Recipe recipe_;
    bool isUI_ = false;
};

}  // namespace engine
