#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/geometry/PrimitiveShape.h"
#include "engine/render/Mesh.h"

namespace engine {

class Engine;
class ResourceShelf;

// The engine's store of procedural meshes: each distinct shape is built once, the first time it
// is asked for, and shared by every renderer that shows it. One per engine (Engine::Service);
// with the engine's resource shelf, a mesh an earlier engine built is taken from there.
class MeshLibrary {
public:
    explicit MeshLibrary(Engine& engine);

    std::shared_ptr<const Mesh> Get(const PrimitiveShape& shape);
    // A mesh made of several solids, stored under a key that names its content exactly; `build`
    // makes it the first time the key is asked for.
    std::shared_ptr<const Mesh> Get(const std::string& key, const std::function<Mesh()>& build);
    std::size_t size() const { return meshes_.size(); }

private:
    std::shared_ptr<ResourceShelf> shelf_;  // none: every mesh is built here
    std::map<std::string, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace engine
