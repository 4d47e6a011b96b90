/*
 * Keeps a scene node's own active flag and its effective state in step, and searches the transform
 * tree by name. SetActive and OnParentChanged both combine the object's own flag with the parent's
 * effective state and hand the result to the scene only when it differs, so neither writes
 * activeInHierarchy_ itself.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, bool isUI)
    : scene_(scene),
      name_(std::move(name)),
      transform_(isUI ? std::make_unique<RectTransform>(*this)
                      : std::make_unique<Transform>(*this)),
      isUI_(isUI) {}

SceneObject::~SceneObject() = default;

RectTransform* SceneObject::rectTransform() const {
    // The cast relies on the constructor, which builds a RectTransform exactly when isUI is true.
    return isUI_ ? static_cast<RectTransform*>(transform_.get()) : nullptr;
}

void SceneObject::SetActive(bool active) {
    // Once destruction is requested the flag is frozen, so later calls change nothing.
    if (active == activeSelf_ || destroyRequested_) {
        activeSelf_ = destroyRequested_ ? activeSelf_ : active;
        return;
    }
    activeSelf_ = active;
    const Transform* parent = transform_->parent();
    const bool now = active && (parent == nullptr || parent->gameObject().activeInHierarchy());
    if (now != activeInHierarchy_) {
        scene_.PropagateActive(*this, now);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set before Register, so that the scene receives a component that already
    // knows its object.
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_.Register(attached);
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    const Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
    if (now != wasActiveInHierarchy) {
        scene_.PropagateActive(*this, now);
    }
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const Transform* child : transform_->children()) {
        SceneObject& object = child->gameObject();
        if (object.name() == name) {
            return &object;
        }
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (SceneObject* below = object.FindDescendant(name)) {
            return below;
        }
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    const Transform* parent = transform_->parent();
    return parent != nullptr ? parent->gameObject().Path() + "/" + name_ : name_;
}

}  // namespace engine
