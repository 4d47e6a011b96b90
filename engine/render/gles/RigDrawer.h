#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gles/GlErrorLog.h"
#include "engine/render/gles/GlProgram.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/MeshDrawer.h"
#include "engine/render/gles/MeshPass.h"

namespace engine {

// Draws the rigs of a draw list, each with a single call of the rig program: the mesh's
// vertices name their part, and every part's placement, tint and material go to the shader as
// uniform arrays. A hidden part's corners are moved out of sight. A rig with a see-through
// corner or part is drawn in the see-through pass as a whole.
class RigDrawer {
public:
    RigDrawer(GlErrorLog& errors, GpuMeshCache& meshes);
    ~RigDrawer();
    RigDrawer(const RigDrawer&) = delete;
    RigDrawer& operator=(const RigDrawer&) = delete;

    // Reads the part uniforms' places in the rig program; once, after it is built.
    void UseProgram(const GlProgram& program);

    // Once per frame, before any view is drawn: uploads new meshes and packs every drawable
    // rig's parts.
    void Prepare(const DrawList& list);

    // Draws the pass's rigs with the rig program (bound, its view and light set by the caller),
    // with the depth test on. Returns the number of draw calls made.
    int Draw(MeshPass pass);

    std::size_t rigCount() const { return rigs_.size(); }

private:
    struct Rig {
        const GpuMeshBuffers* buffers = nullptr;
        std::size_t firstPart = 0;  // into the packed arrays below
        std::size_t partCount = 0;
        bool seeThrough = false;
    };

    // Whether the rig can be drawn at all; logs once what is wrong when not.
    bool Drawable(const RigInstance& rig, const GpuMeshBuffers& buffers);
    void Pack(const DrawList& list, const RigInstance& rig, const GpuMeshBuffers& buffers);
    void DrawRig(const Rig& rig);

    GlErrorLog& errors_;
    GpuMeshCache& meshes_;
    unsigned vertexArray_ = 0;
    int rowsUniform_ = -1;
    int tintsUniform_ = -1;
    int materialsUniform_ = -1;
    std::vector<Rig> rigs_;
    std::vector<glm::vec4> rows_;  // three per part: the top rows of its world matrix
    std::vector<glm::vec4> tints_;
    std::vector<glm::vec4> materials_;  // lit, emission
};

}  // namespace engine
