#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/gles/GlErrorLog.h"

namespace engine {

// One mesh's vertices and indices on the device.
struct GpuMeshBuffers {
    unsigned vertices = 0;
    unsigned indices = 0;
    int indexCount = 0;           // 0: nothing to draw
    bool seeThrough = false;      // some corner is not fully opaque
    std::uint32_t partCount = 0;  // one more than the highest part a corner names
};

// The device's copies of the meshes the renderer draws, shared by everything that draws meshes
// so a mesh is uploaded once however it is drawn. A copy hangs on its mesh and goes with it.
class GpuMeshCache {
public:
    explicit GpuMeshCache(GlErrorLog& errors);

    // The mesh's buffers, uploaded when missing or stale; null when it cannot be drawn (no
    // triangles, or an index past its vertices).
    const GpuMeshBuffers* Get(const Mesh& mesh);

    // Points the bound vertex array's position, normal and colour inputs (locations 0, 1, 2)
    // and, when `partLocation` is not negative, its part input at the mesh's vertices, and binds
    // its indices.
    static void BindVertices(const GpuMeshBuffers& buffers, int partLocation);

private:
    GlErrorLog& errors_;
    // Alive as long as this cache: a mesh's buffers check it to know they are still ours.
    std::shared_ptr<const int> lifetime_;
};

}  // namespace engine
