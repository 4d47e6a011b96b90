/*
 * Owns the scene's objects and takes their components from waking to destruction. A new component
 * is woken at once or when the outermost batch closes, gets its Start in RunStart, and then takes
 * part in the frame passes while it is enabled and active. Destroy only marks and queues;
 * FinishFrame runs the final hooks, and Sweep then frees the memory. Entries leave the component
 * list only in Sweep, so the passes can walk it by index while callbacks add to it. Clear sweeps
 * immediately, so it must not be called from inside a pass.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/services/Services.h"

namespace engine {

Scene::Scene(Services& services) : services_(services) {}

Engine& Scene::engine() const {
    return services_.engine();
}

Scene::~Scene() {
    // The OnDisable and OnDestroy hooks run here, and releasing a component uses the routine and
    // delayed call services, so the services must outlive the scene.
    Clear(false);
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    return Create(std::move(name), parent, false);
}

SceneObject& Scene::CreateUIObject(std::string name, Transform* parent) {
    return Create(std::move(name), parent, true);
}

SceneObject& Scene::Create(std::string name, Transform* parent, bool isUI) {
    // Each object is held by its own pointer, so references handed out stay valid when the vector
    // grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), isUI));
    SceneObject& object = *objects_.back();
    if (parent != nullptr) {
        // A new object has no components yet, so no lifecycle call can happen here.
        object.transform().SetParent(parent, false);
        // Under an inactive parent the object starts inactive, and Register then leaves its
        // components asleep until an activation reaches them.
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return object;
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    if (batchDepth_ > 0) {
        component.pending_ = true;
        pendingAwake_.push_back(&component);
    } else if (component.gameObject().activeInHierarchy() &&
               !component.gameObject().enablePending_) {
        // On an object whose activation is still under way the activation wakes it in turn.
        ActivateComponent(component);
    }
}

void Scene::EndBatch() {
    // Only the outermost batch wakes anything: with two open, the first close takes the depth from
    // 2 to 1 and returns, the second reaches 0 and goes on.
    if (--batchDepth_ > 0) {
        return;
    }
    // Take the list: a batch opened and closed by one of these Awakes (a prefab instantiated
    // there) wakes only its own components, and leaves the rest of this list to this loop.
    std::vector<Component*> waking;
    waking.swap(pendingAwake_);
    for (Component* component : waking) {
        // Cleared even when the object is inactive, because ActivateComponent ignores a pending
        // component and a later activation could then never wake it.
        component->pending_ = false;
        if (!component->destroyed_ && component->gameObject().activeInHierarchy()) {
            ActivateComponent(*component);
        }
    }
}

void Scene::PropagateActive(SceneObject& object, bool active) {
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

// The whole branch reads as active before any of its components hears of it, so a parent's
// OnEnable can already start routines on its children or find their components.
void Scene::Activate(SceneObject& object) {
    // Each entry holds a share of the object's life token, so the token can still be read after
    // the object is gone. That is why it is tested before the object pointer is used.
    std::vector<std::pair<SceneObject*, std::shared_ptr<bool>>> branch;
    MarkActive(object, branch);
    for (const auto& [woken, alive] : branch) {
        if (!*alive || !woken->enablePending_) {
            continue;  // destroyed, or a callback has already switched it off (and maybe on again)
        }
        // Cleared before the callbacks run, so a component that one of them adds to this object is
        // woken by Register straight away; the loop in EnableComponents would not reach it.
        woken->enablePending_ = false;
        EnableComponents(*woken);
    }
}

void Scene::MarkActive(SceneObject& object,
                       std::vector<std::pair<SceneObject*, std::shared_ptr<bool>>>& branch) {
    object.activeInHierarchy_ = true;
    object.enablePending_ = true;
    branch.emplace_back(&object, object.alive_);
    for (Transform* child : object.transform().children()) {
        SceneObject& below = child->gameObject();
        // A child that is switched off itself keeps its whole branch off. One that already reads
        // as active is skipped, so it is not enabled a second time.
        if (below.activeSelf_ && !below.activeInHierarchy_) {
            MarkActive(below, branch);
        }
    }
}

void Scene::EnableComponents(SceneObject& object) {
    // Components added by these callbacks already saw the new state when they were registered.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!object.activeInHierarchy_) {
            break;  // a callback switched it off again; that change has done the work
        }
        ActivateComponent(*object.components_[i]);
    }
}

// Works one object at a time, unlike Activate: the children still read as active while their
// parent's OnDisable runs, and are switched off afterwards.
void Scene::Deactivate(SceneObject& object) {
    // An object still waiting for its OnEnable calls (its parent's callbacks are running) was
    // never enabled, so it gets no OnDisable; routines already started on it still stop.
    const bool neverEnabled = object.enablePending_;
    // Clearing this also makes an Activate that is still working through its branch pass over the
    // object.
    object.enablePending_ = false;
    object.activeInHierarchy_ = false;
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.components_[i];
        if (object.activeInHierarchy_) {
            break;  // a callback changed the state again; that change has done the work
        }
        if (neverEnabled) {
            services_.routines().StopAll(&component);
        } else {
            DeactivateComponent(component);
        }
    }
    if (object.activeInHierarchy_) {
        return;  // the nested change has already brought the children to the final state
    }
    // Copy: callbacks may reparent children.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        SceneObject& below = child->gameObject();
        if (below.activeInHierarchy_) {
            Deactivate(below);
        }
    }
}

// The first activation calls Awake even on a disabled component; OnEnable waits until the
// component is enabled too.
void Scene::ActivateComponent(Component& component) {
    if (component.pending_ || component.destroyed_) {
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so that an activation triggered from inside Awake cannot run Awake
        // again.
        component.awoken_ = true;
        component.Awake();
    }
    // Tested after Awake, which may itself have disabled the component or deactivated its object.
    if (component.enabled_ && component.gameObject().activeInHierarchy() && !component.destroyed_) {
        component.OnEnable();
    }
}

void Scene::DeactivateComponent(Component& component) {
    if (component.pending_) {
        return;
    }
    if (component.awoken_ && component.enabled_) {
        component.OnDisable();
    }
    // Done for disabled components as well, since disabling one leaves its routines running.
    services_.routines().StopAll(&component);
}

void Scene::SetComponentEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    // The new flag is kept but no hook is called yet. If the component is activated later,
    // ActivateComponent reads the flag and decides about OnEnable then.
    if (component.pending_ || !component.awoken_ || component.destroyed_ ||
        !component.gameObject().activeInHierarchy() || component.gameObject().enablePending_) {
        return;
    }
    if (enabled) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    // The whole branch is marked now, so searches by name skip it from this moment, but only its
    // top is queued because DestroyNow walks down to the children.
    MarkDestroyed(object);
    pendingDestroyObjects_.push_back(&object);
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyRequested_ = true;
    for (const Transform* child : object.transform().children()) {
        MarkDestroyed(child->gameObject());
    }
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) {
        return;
    }
    // The component is not marked here, so it keeps running until FinishFrame and may be queued
    // more than once.
    pendingDestroyComponents_.push_back(&component);
}

void Scene::DontDestroyOnLoad(SceneObject& root) {
    // Clear looks at the flag on roots only, so a request for a child object is ignored.
    if (root.transform().parent() == nullptr) {
        root.persistent_ = true;
    }
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroyRequested_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->destroyRequested_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (object->transform().parent() == nullptr && !object->destroyRequested_) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// Differs from creation order: if A, B and C are created in turn and C is a child of A, the result
// is A, C, B.
std::vector<SceneObject*> Scene::InHierarchyOrder(bool activeOnly) const {
    std::vector<SceneObject*> found;
    for (SceneObject* root : Roots()) {
        AppendInHierarchyOrder(*root, activeOnly, found);
    }
    return found;
}

void Scene::AppendInHierarchyOrder(SceneObject& from, bool activeOnly,
                                   std::vector<SceneObject*>& found) {
    if (from.destroyed() || (activeOnly && !from.activeInHierarchy())) {
        return;
    }
    found.push_back(&from);
    for (Transform* child : from.transform().children()) {
        AppendInHierarchyOrder(child->gameObject(), activeOnly, found);
    }
}

// A component whose object is marked for destruction still passes this test, so it gets the
// remaining passes of the frame.
bool Scene::Runs(const Component& component) {
    return component.started_ && component.enabled_ && !component.destroyed_ &&
           component.owner_->activeInHierarchy_;
}

void Scene::RunStart() {
    // The size is read again on each step, so components added and woken by a Start are started in
    // this same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        // A component that fails this test is looked at again in the next pass, so its Start comes
        // once, the first time it is found awake, enabled and active.
        if (!component.started_ && component.awoken_ && !component.pending_ && component.enabled_ &&
            !component.destroyed_ && component.owner_->activeInHierarchy_) {
            component.started_ = true;
            component.Start();
        }
    }
}

void Scene::RunUpdate() {
    // The count is fixed up front: with 10 components, one added by an Update gets index 10 and is
    // not visited. It has to go through RunStart before Runs accepts it.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Runs(*components_[i])) {
            components_[i]->Update();
        }
    }
}

void Scene::RunLateUpdate() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Components added during RunUpdate are within this count, but Runs holds them back
        // because they have not started.
        if (Runs(*components_[i])) {
            components_[i]->LateUpdate();
        }
    }
}

void Scene::RunGUI() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Runs(*components_[i])) {
            components_[i]->OnGUI();
        }
    }
}

void Scene::SendApplicationPause(bool paused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *components_[i];
        // Asks for less than Runs does: a component that is awake but has not had its Start is
        // told as well.
        if (component.awoken_ && component.enabled_ && !component.destroyed_ &&
            component.owner_->activeInHierarchy_) {
            component.OnApplicationPause(paused);
        }
    }
}

void Scene::SendApplicationFocus(bool focused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *components_[i];
        if (component.awoken_ && component.enabled_ && !component.destroyed_ &&
            component.owner_->activeInHierarchy_) {
            component.OnApplicationFocus(focused);
        }
    }
}

void Scene::FinishFrame() {
    // OnDestroy handlers may ask for more destructions; those happen in this frame too.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        // Swapping empties the queues, so requests made by the hooks below collect there for the
        // next round and do not disturb these loops.
        objects.swap(pendingDestroyObjects_);
        components.swap(pendingDestroyComponents_);
        for (Component* component : components) {
            if (!component->destroyed_) {
                DestroyNow(*component);
            }
        }
        for (SceneObject* object : objects) {
            DestroyNow(*object);
        }
        if (!objects.empty()) {
            QueueStrayMarkedObjects();
        }
    }
    // Memory is freed only after the last round, because the queues hold plain pointers and may
    // name the same object or component twice.
    if (sweepNeeded_) {
        Sweep();
    }
}

void Scene::QueueStrayMarkedObjects() {
    // A child moved out from under a destroyed parent before the frame ended was marked with it
    // but is no longer reached through the parent; it already reads as destroyed, so it goes too.
    for (const auto& object : objects_) {
        if (object->destroyRequested_ && *object->alive_) {
            // An object that a hook has just passed to Destroy is queued a second time here;
            // DestroyNow ignores the repeat.
            pendingDestroyObjects_.push_back(object.get());
        }
    }
}

void Scene::DestroyNow(SceneObject& object) {
    // If a child and then its parent are destroyed in one frame, the child is met twice: from the
    // queue, and again through the parent.
    if (!*object.alive_) {
        return;
    }
    // A child attached after its parent was marked has no mark of its own until now.
    object.destroyRequested_ = true;
    // The size is read on each step, so a component added by one of these hooks is destroyed too.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!component.destroyed_) {
            DestroyNow(component);
        }
    }
    // Copied because the hooks may move children while the loop runs.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        DestroyNow(child->gameObject());
    }
    *object.alive_ = false;
    sweepNeeded_ = true;
}

void Scene::DestroyNow(Component& component) {
    const bool wasRunning = component.awoken_ && !component.pending_ && component.enabled_ &&
                            component.owner_->activeInHierarchy_;
    // Set before the hooks, so that neither can start a routine or schedule a call on this
    // component.
    component.destroyed_ = true;
    if (wasRunning) {
        component.OnDisable();
    }
    // A component that never woke gets neither hook and is only released.
    if (component.awoken_) {
        component.OnDestroy();
    }
    // Comes after the hooks, so a Ref to the component still resolves inside its own OnDestroy.
    ReleaseComponent(component);
    sweepNeeded_ = true;
}

void Scene::ReleaseComponent(Component& component) {
    services_.routines().StopAll(&component);
    services_.delayedCalls().CancelAll(&component);
    *component.alive_ = false;
}

void Scene::Sweep() {
    sweepNeeded_ = false;
    // These lists own nothing, and the test reads the component itself, so they must be pruned
    // before the components are freed below.
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(pendingAwake_, [](const Component* c) { return c->destroyed_; });
    for (auto& object : objects_) {
        if (*object->alive_) {
            std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
        }
    }
    // Detach dead objects from live parents before freeing them.
    for (auto& object : objects_) {
        // Only a live parent needs the correction; a dead one is freed in the same step, along
        // with its list of children.
        if (!*object->alive_) {
            Transform* parent = object->transform().parent();
            if (parent != nullptr && *parent->gameObject().alive_) {
                std::erase(parent->children_, &object->transform());
            }
        }
    }
    // Frees the dead objects along with the components they still hold.
    std::erase_if(objects_, [](const auto& object) { return !*object->alive_; });
}

void Scene::Clear(bool keepPersistent) {
    for (SceneObject* root : Roots()) {
        // Keeping a root keeps everything under it, since only roots are queued here. Without
        // keepPersistent the flag has no effect.
        if (!(keepPersistent && root->persistent_)) {
            MarkDestroyed(*root);
            pendingDestroyObjects_.push_back(root);
        }
    }
    // Objects already marked but not yet destroyed go too.
    FinishFrame();
}

void Scene::AddCanvas(Canvas& canvas) {
    // Adding a canvas again changes nothing, and it keeps its first place in the order. Sweep does
    // not prune this list, so a canvas must be removed before it is freed.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void Scene::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void Scene::AddDrawable(Component& component) {
    // The same rules hold here: no duplicates, and a component must be taken out before it is
    // freed.
    if (std::find(drawables_.begin(), drawables_.end(), &component) == drawables_.end()) {
        drawables_.push_back(&component);
    }
}

void Scene::RemoveDrawable(Component& component) {
    // Removing a component that is not in the list does nothing, and the others keep their order.
    drawables_.erase(std::remove(drawables_.begin(), drawables_.end(), &component),
                     drawables_.end());
}

}  // namespace engine
