/*
 * Looks a mesh up by key in its own map first, then on the shelf if there is one, and builds it
 * only when both lack it.
 */
#include "engine/geometry/MeshLibrary.h"

#include <utility>

#include "engine/resources/ResourceShelf.h"
#include "engine/runtime/Engine.h"

namespace engine {

MeshLibrary::MeshLibrary(Engine& engine) : shelf_(engine.config().shelf) {}

std::shared_ptr<const Mesh> MeshLibrary::Get(const PrimitiveShape& shape) {
    return Get(shape.Key(), [&shape] { return shape.Build(); });
}

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& key,
                                             const std::function<Mesh()>& build) {
    if (const auto it = meshes_.find(key); it != meshes_.end()) {
        return it->second;
    }
    std::shared_ptr<const Mesh> mesh = shelf_ ? shelf_->FindMade<Mesh>(key) : nullptr;
    if (!mesh) {
        mesh = std::make_shared<const Mesh>(build());
        if (shelf_) {
            shelf_->KeepMade(key, mesh);
        }
    }
    // Shelf hits are stored here too, so the next request for the key ends at the map lookup.
    meshes_.emplace(key, mesh);
    return mesh;
}

}  // namespace engine
