/*
 * Builds a copy of a prefab by running its recipe on a new root.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/Scene.h"

namespace engine {

SceneObject& Prefab::Instantiate(Scene& scene, Transform* parent) const {
    // Open until return; inside an outer batch, waking waits for that one.
    auto batch = scene.BeginBatch();
    SceneObject& root =
        isUI_ ? scene.CreateUIObject(name_, parent) : scene.CreateObject(name_, parent);
    if (recipe_) {
        recipe_(root);
    }
    return root;
}

}  // namespace engine
