#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/MeshPass.h"
#include "engine/render/gles/StreamBuffer.h"

namespace engine {

// Draws the mesh instances of a draw list: uploads each mesh once (again when its revision
// changes) and draws every run of instances of one mesh with a single instanced call. Opaque
// instances are grouped by mesh; see-through ones (a tint or vertex alpha below 1) follow in
// list order, blended, without writing depth.
class MeshDrawer {
public:
    explicit MeshDrawer(GpuMeshCache& meshes);
    ~MeshDrawer();
    MeshDrawer(const MeshDrawer&) = delete;
    MeshDrawer& operator=(const MeshDrawer&) = delete;

    // Once per frame, before any view is drawn: uploads new meshes, groups the instances and
    // fills the instance buffer.
    void Prepare(const DrawList& list);

    // Draws the pass's groups with the mesh program (bound, its uniforms set by the caller),
    // with the depth test on. Returns the number of draw calls made.
    int Draw(MeshPass pass);

    std::size_t instanceCount() const { return instances_.size(); }

    // What each instance gives the shader: its world matrix, tint, and material (lit, emission).
    struct Instance {
        glm::mat4 world{1.0f};
        glm::vec4 tint{1.0f};
        glm::vec4 material{1.0f, 0.0f, 0.0f, 0.0f};
    };

private:
    struct Entry {
        const GpuMeshBuffers* buffers = nullptr;
        std::size_t index = 0;  // in the draw list
        bool seeThrough = false;
    };
    struct Group {
        const GpuMeshBuffers* buffers = nullptr;
        std::size_t firstInstance = 0;
        std::size_t count = 0;
        bool seeThrough = false;
    };

    void DrawGroup(const Group& group);

    GpuMeshCache& meshes_;
    StreamBuffer instanceBuffer_;
    unsigned vertexArray_ = 0;
    std::vector<Entry> entries_;
    std::vector<Instance> instances_;
    std::vector<Group> groups_;
};

}  // namespace engine
