#include "engine/geometry/MeshLibrary.h"

namespace engine {

MeshLibrary::MeshLibrary(Engine& /*engine*/) {}

std::shared_ptr<const Mesh> MeshLibrary::Get(const PrimitiveShape& shape) {
    return Get(shape.Key(), [&shape] { return shape.Build(); });
}

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& key,
                                             const std::function<Mesh()>& build) {
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        it = meshes_.emplace(key, std::make_shared<const Mesh>(build())).first;
    }
    return it->second;
}

}  // namespace engine
