#include "engine/geometry/MeshLibrary.h"

namespace engine {

MeshLibrary::MeshLibrary(Engine& /*engine*/) {}

std::shared_ptr<const Mesh> MeshLibrary::Get(const PrimitiveShape& shape) {
    std::string key = shape.Key();
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        it = meshes_.emplace(std::move(key), std::make_shared<const Mesh>(shape.Build())).first;
    }
    return it->second;
}

}  // namespace engine
