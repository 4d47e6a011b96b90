#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/geometry/PrimitiveShape.h"
#include "engine/render/Mesh.h"

namespace engine {

class Engine;

// The engine's store of procedural meshes: each distinct shape is built once, the first time it
// is asked for, and shared by every renderer that shows it. One per engine (Engine::Service).
class MeshLibrary {
public:
    explicit MeshLibrary(Engine& engine);

    std::shared_ptr<const Mesh> Get(const PrimitiveShape& shape);
    std::size_t size() const { return meshes_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace engine
