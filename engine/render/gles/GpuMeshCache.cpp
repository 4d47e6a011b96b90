/*
 * Copies meshes into GL buffers on first request and again when their revision changes. Get keeps
 * the copy on the mesh itself, writing to its gpu fields although the mesh is const, and marks it
 * with a token that tells one cache's copies from another's. The pointer it returns points into
 * that copy, so it lasts only as long as the mesh holds it. BindVertices then connects the copy to
 * whichever vertex array is bound.
 */
#include "engine/render/gles/GpuMeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace engine {

namespace {

// The buffers as they hang on the mesh.
class MeshBuffers : public GpuResource {
public:
    // A weak pointer, so a mesh that outlives the cache does not keep the token alive.
    explicit MeshBuffers(std::weak_ptr<const int> owner) : owner_(std::move(owner)) {
        glGenBuffers(1, &buffers.vertices);
        glGenBuffers(1, &buffers.indices);
    }
    ~MeshBuffers() override {
        // Once the cache is gone its context may be too: then the names are not ours to free.
        if (!owner_.expired()) {
            glDeleteBuffers(1, &buffers.vertices);
            glDeleteBuffers(1, &buffers.indices);
        }
    }
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // An expired token locks to null, which never equals a live cache's token.
    bool OwnedBy(const std::shared_ptr<const int>& owner) const { return owner_.lock() == owner; }

    GpuMeshBuffers buffers;

private:
    std::weak_ptr<const int> owner_;
};

}  // namespace

GpuMeshCache::GpuMeshCache(GlErrorLog& errors)
    : errors_(errors), lifetime_(std::make_shared<const int>(0)) {}

const GpuMeshBuffers* GpuMeshCache::Get(const Mesh& mesh) {
    auto* held = dynamic_cast<MeshBuffers*>(mesh.gpu.get());
    if (held != nullptr && held->OwnedBy(lifetime_)) {
        if (mesh.gpuRevision == mesh.revision) {
            // A count of zero also remembers a mesh that was refused, so it is not examined again
            // until its revision changes.
            return held->buffers.indexCount > 0 ? &held->buffers : nullptr;
        }
    } else {
        auto made = std::make_shared<MeshBuffers>(lifetime_);
        held = made.get();
        mesh.gpu = std::move(made);
    }
    // Recorded before the checks below, so a mesh that fails them is not retried on every call.
    mesh.gpuRevision = mesh.revision;
    GpuMeshBuffers& buffers = held->buffers;
    // Zero until the upload has succeeded: every early return leaves the mesh marked as not
    // drawable.
    buffers.indexCount = 0;

    // Drops an incomplete last triangle: 8 indices become 6. The range check below still covers
    // all 8.
    const std::size_t triangleIndices = mesh.indices.size() / 3 * 3;
    if (triangleIndices == 0 || mesh.vertices.empty()) {
        return nullptr;
    }
    const auto vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    const bool inRange = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                     [&](std::uint32_t index) { return index < vertexCount; });
    if (!inRange) {
        errors_.Once("mesh index out of range", "A mesh (" + std::to_string(mesh.vertices.size()) +
                                                    " vertices) has an index "
                                                    "past its last vertex: it is not drawn.");
        return nullptr;
    }
    buffers.seeThrough =
        std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                    [](const MeshVertex& vertex) { return vertex.color.a < 1.0f; });
    std::uint32_t highestPart = 0;
    for (const MeshVertex& vertex : mesh.vertices) {
        highestPart = std::max(highestPart, vertex.part);
    }
    // Corners naming parts 0 and 3 give 4, counting the unused numbers between.
    buffers.partCount = highestPart + 1;
    // The index buffer binding belongs to the vertex array, so without this the upload would
    // replace the indices of whichever array was still bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(triangleIndices * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    if (!errors_.Check("uploading a mesh")) {
        return nullptr;
    }
    buffers.indexCount = static_cast<GLsizei>(triangleIndices);
    return &buffers;
}

void GpuMeshCache::BindVertices(const GpuMeshBuffers& buffers, int partLocation) {
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    constexpr GLsizei kStride = sizeof(MeshVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    if (partLocation >= 0) {
        // The integer variant is needed because the shader input is a uint; glVertexAttribPointer
        // would convert the value to float.
        glVertexAttribIPointer(static_cast<GLuint>(partLocation), 1, GL_UNSIGNED_INT, kStride,
                               reinterpret_cast<const void*>(offsetof(MeshVertex, part)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
}

}  // namespace engine
