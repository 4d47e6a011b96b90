#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Whatever a render backend keeps on the graphics device for one mesh or picture (buffers, a
// texture). The backend creates it on first use and hangs it on the resource; destroying the
// resource releases it.
struct GpuResource {
    virtual ~GpuResource() = default;
};

// One corner of a triangle of a lit, vertex-coloured mesh.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};  // straight alpha
    // In a rig's mesh, the part the corner moves with (an index into the rig's parts); a plain
    // mesh leaves it 0.
    std::uint32_t part = 0;
};

// A triangle mesh in its own space. Built once (procedural primitives, or loaded); a change of
// the vertices or indices must bump `revision` so a backend uploads it again.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::uint32_t revision = 0;

    mutable std::shared_ptr<GpuResource> gpu;
    mutable std::uint32_t gpuRevision = ~0u;
};

}  // namespace engine
