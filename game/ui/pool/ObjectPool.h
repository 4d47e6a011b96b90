/*
 * Keeps two lists of references to copies of one prefab, those handed out and those waiting, and
 * moves members between them. GetObject takes the longest-waiting live member, or instantiates a
 * copy when none is left, and lists it as active; ReleaseObject and ReleaseAllObjects send members
 * to the end of the inactive list. A member stands in at most one list at a time. The pool changes
 * nothing but a member's parent, so a reused member comes back with the state it was left in.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "game/ui/pool/IPool.h"

namespace Trickfield {

// Recycles copies of one prefab. `T` is the component class each copy carries; the pool hands out
// that component. Showing and hiding members is left to the caller.
template <typename T>
class ObjectPool : public IPool<T> {
public:
    using Condition = std::function<bool(const T&)>;

    // `scene` is kept by reference and the parents as plain pointers, so they must stay valid for
    // as long as the pool is used. A null parent means members are not moved at that step.
    ObjectPool(engine::Scene& scene, engine::Prefab prefab,
               engine::Transform* objectParent = nullptr,
               engine::Transform* releasedParent = nullptr)
        : scene_(scene),
          template_(std::move(prefab)),
          objectParent(objectParent),
          releasedParent(releasedParent) {}

    // The first released member if there is one, else a new copy of the prefab. A copy without a
    // `T` is destroyed again and null is returned.
    T* GetObject() override {
        T* member = TakeInactive();
        if (member == nullptr) {
            member = MakeMember();
            if (member == nullptr) {
                return nullptr;
            }
        }
        // Reached only with a member in hand, so a failed creation leaves no entry behind.
        activeObjects.emplace_back(member);
        if (objectParent != nullptr) {
            member->transform().SetParent(objectParent, false);
        }
        return member;
    }

    void ReleaseObject(T& pooledObject) override {
        // A second release of a waiting member must do nothing: listed twice, it could be handed
        // out to two callers at once.
        if (Contains(inactiveObjects, pooledObject)) {
            return;
        }
        inactiveObjects.emplace_back(&pooledObject);
        std::erase_if(activeObjects,
                      [&](const engine::Ref<T>& ref) { return ref.get() == &pooledObject; });
        MoveUnderReleasedParent(pooledObject);
    }

    void ReleaseAllObjects() override {
        // Working from the front keeps the order: with A and B active and C waiting, the inactive
        // list ends as C, A, B, and the next GetObject gives C. Entries whose member was destroyed
        // are dropped.
        while (!activeObjects.empty()) {
            engine::Ref<T> member = activeObjects.front();
            if (member) {
                MoveUnderReleasedParent(*member);
                inactiveObjects.push_back(member);
            }
            activeObjects.erase(activeObjects.begin());
        }
    }

    T* FindActiveObject(const Condition& condition) const {
        return FindIn(activeObjects, condition);
    }
    T* FindInactiveObject(const Condition& condition) const {
        return FindIn(inactiveObjects, condition);
    }

    // Both counts are list lengths, so a destroyed member still counts until its entry is dropped.
    std::size_t ActiveObjectCount() const { return activeObjects.size(); }
    std::size_t InactiveObjectCount() const { return inactiveObjects.size(); }

private:
    using List = std::vector<engine::Ref<T>>;

    // Members destroyed by someone else while they waited cannot be handed out again; they are
    // dropped on the way.
    T* TakeInactive() {
        while (!inactiveObjects.empty()) {
            T* member = inactiveObjects.front().get();
            inactiveObjects.erase(inactiveObjects.begin());
            if (member != nullptr) {
                return member;
            }
        }
        return nullptr;
    }

    T* MakeMember() {
        engine::SceneObject& copy = template_.Instantiate(scene_);
        if (T* member = copy.GetComponent<T>()) {
            return member;
        }
        scene_.services().log().Error("ObjectPool: the prefab \"" + template_.name() +
                                      "\" has no component of the pooled class");
        // Without this, each failed GetObject would leave one more unusable copy in the scene.
        scene_.Destroy(copy);
        return nullptr;
    }

    void MoveUnderReleasedParent(T& member) {
        if (releasedParent != nullptr) {
            member.transform().SetParent(releasedParent, false);
        }
    }

    static bool Contains(const List& list, const T& member) {
        return std::any_of(list.begin(), list.end(),
                           [&](const engine::Ref<T>& ref) { return ref.get() == &member; });
    }

    static T* FindIn(const List& list, const Condition& condition) {
        for (const engine::Ref<T>& ref : list) {
            // The null test comes first because `condition` takes a reference and must not run on
            // a destroyed member. The first match in list order wins.
            if (T* member = ref.get(); member != nullptr && condition(*member)) {
                return member;
            }
        }
        return nullptr;
    }

    engine::Scene& scene_;
    engine::Prefab template_;
    engine::Transform* objectParent;
    engine::Transform* releasedParent;
    List activeObjects;
    List inactiveObjects;
};

}  // namespace Trickfield
