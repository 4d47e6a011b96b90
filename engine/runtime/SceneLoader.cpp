/*
 * Keeps scene builders by name and carries out one requested switch at a time. A request only
 * records the name and an AsyncOperation; Advance, run at the end of a frame, later clears the
 * scene and runs the builder. BuildNow runs a builder at once and clears nothing.
 */
#include "engine/runtime/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void SceneLoader::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneLoader::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void SceneLoader::LoadScene(std::string_view name) {
    auto operation = LoadSceneAsync(name);
    if (operation) {
        operation->allowSceneActivation = true;
    }
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        log_.Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name");
        return nullptr;
    }
    if (pending_) {
        // Replacing it would leave its caller waiting on an operation that never ends.
        log_.Error("Scene '" + std::string(name) + "' couldn't be loaded: the load of '" +
                   pendingName_ + "' has not finished");
        return nullptr;
    }
    pendingName_ = std::string(name);
    pending_ = std::make_shared<AsyncOperation>();
    pending_->allowSceneActivation = false;
    return pending_;
}

void SceneLoader::BuildNow(Scene& scene, std::string_view name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        log_.Error("Scene '" + std::string(name) + "' couldn't be built: no scene of that name");
        return;
    }
    // Held in a local so the batch lasts until the builder returns.
    auto batch = scene.BeginBatch();
    it->second(scene);
}

void SceneLoader::Advance(Scene& scene) {
    if (!pending_) {
        return;
    }
    if (!pending_->allowSceneActivation) {
        pending_->progress = 0.9f;
        return;
    }
    // Taken out of the members first, so a builder can request the next load, which then waits for
    // a later Advance. If activation is already allowed, progress jumps from 0 to 1 without
    // stopping at 0.9.
    const std::shared_ptr<AsyncOperation> operation = std::move(pending_);
    const std::string name = std::move(pendingName_);
    pending_.reset();
    scene.Clear(true);
    BuildNow(scene, name);
    operation->progress = 1.0f;
    operation->isDone = true;
}

}  // namespace engine
