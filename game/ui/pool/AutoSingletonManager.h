#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/pool/AutoSingletonManagerBase.h"

namespace Trickfield {

// Gives the component class `T` (which derives from AutoSingletonManager<T>) one instance reachable
// from anywhere: the first active `T` in the scene, or a new object named after the class carrying
// a new `T`. The instance reads as unset again once it is destroyed. A `T` that overrides Awake
// calls this class's Awake first.
template <typename T>
class AutoSingletonManager : public AutoSingletonManagerBase {
public:
    // The engine keeps no global scene, so the scene to search (and to create in) is handed in.
    static T& Instance(engine::Scene& scene) {
        if (!_instance) {
            SetUp(scene, true);
        }
        return *_instance;
    }

protected:
    void Awake() override { SetUp(gameObject().scene(), false); }

private:
    static void SetUp(engine::Scene& scene, bool initManager) {
        static_assert(std::is_base_of_v<AutoSingletonManager<T>, T>,
                      "T derives from AutoSingletonManager<T>");
        T* found = scene.FindObjectOfType<T>();
        if (found == nullptr) {
            found =
                &scene.CreateObject(engine::ShortTypeName(typeid(T))).template AddComponent<T>();
        }
        _instance = found;
        if (initManager) {
            // Through the base, so a T may keep its override private.
            static_cast<AutoSingletonManagerBase&>(*_instance).InitManager();
        }
    }

    // Empty once its target is destroyed, so a later Instance finds or makes a fresh one.
    static inline engine::Ref<T> _instance;
};

}  // namespace Trickfield
