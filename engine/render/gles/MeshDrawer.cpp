#include "engine/render/gles/MeshDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// One mesh's vertices and indices on the device, hung on the mesh.
class MeshBuffers : public GpuResource {
public:
    explicit MeshBuffers(std::weak_ptr<const int> owner) : owner_(std::move(owner)) {
        glGenBuffers(1, &vertices);
        glGenBuffers(1, &indices);
    }
    ~MeshBuffers() override {
        // Once the drawer is gone its context may be too: then the names are not ours to free.
        if (!owner_.expired()) {
            glDeleteBuffers(1, &vertices);
            glDeleteBuffers(1, &indices);
        }
    }
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    bool OwnedBy(const std::shared_ptr<const int>& owner) const { return owner_.lock() == owner; }

    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;  // 0: nothing to draw
    bool seeThrough = false;

private:
    std::weak_ptr<const int> owner_;
};

namespace {

enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kWorld = 3,  // four columns: 3..6
    kTint = 7,
    kMaterial = 8,
};

}  // namespace

MeshDrawer::MeshDrawer(GlErrorLog& errors)
    : errors_(errors), lifetime_(std::make_shared<const int>(0)), instanceBuffer_(GL_ARRAY_BUFFER) {
    entries_.reserve(256);
    instances_.reserve(256);
    groups_.reserve(64);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    for (GLuint attribute = kPosition; attribute <= kMaterial; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, attribute >= kWorld ? 1 : 0);
    }
    glBindVertexArray(0);
}

MeshDrawer::~MeshDrawer() {
    glDeleteVertexArrays(1, &vertexArray_);
}

const MeshBuffers* MeshDrawer::Buffers(const Mesh& mesh) {
    auto* buffers = dynamic_cast<MeshBuffers*>(mesh.gpu.get());
    if (buffers != nullptr && buffers->OwnedBy(lifetime_)) {
        if (mesh.gpuRevision == mesh.revision) {
            return buffers->indexCount > 0 ? buffers : nullptr;
        }
    } else {
        auto made = std::make_shared<MeshBuffers>(lifetime_);
        buffers = made.get();
        mesh.gpu = std::move(made);
    }
    mesh.gpuRevision = mesh.revision;
    buffers->indexCount = 0;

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
    buffers->seeThrough =
        std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                    [](const MeshVertex& vertex) { return vertex.color.a < 1.0f; });
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers->vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(triangleIndices * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    if (!errors_.Check("uploading a mesh")) {
        return nullptr;
    }
    buffers->indexCount = static_cast<GLsizei>(triangleIndices);
    return buffers;
}

void MeshDrawer::Prepare(const DrawList& list) {
    entries_.clear();
    instances_.clear();
    groups_.clear();
    for (std::size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshInstance& instance = list.meshes[i];
        if (instance.mesh == nullptr || instance.tint.a <= 0.0f) {
            continue;
        }
        if (const MeshBuffers* buffers = Buffers(*instance.mesh)) {
            entries_.push_back({buffers, i, buffers->seeThrough || instance.tint.a < 1.0f});
        }
    }
    // Opaque first, grouped by mesh; see-through after, in the list's order.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.seeThrough != b.seeThrough) {
            return b.seeThrough;
        }
        if (!a.seeThrough && a.buffers != b.buffers) {
            return std::less<const MeshBuffers*>()(a.buffers, b.buffers);
        }
        return a.index < b.index;
    });
    for (const Entry& entry : entries_) {
        const MeshInstance& source = list.meshes[entry.index];
        const Color& tint = source.tint;
        instances_.push_back({source.world,
                              {tint.r, tint.g, tint.b, tint.a},
                              {source.material.lit ? 1.0f : 0.0f,
                               std::clamp(source.material.emission, 0.0f, 1.0f), 0.0f, 0.0f}});
        const bool joins = !groups_.empty() && groups_.back().buffers == entry.buffers &&
                           groups_.back().seeThrough == entry.seeThrough;
        if (joins) {
            ++groups_.back().count;
        } else {
            groups_.push_back({entry.buffers, instances_.size() - 1, 1, entry.seeThrough});
        }
    }
    instanceBuffer_.Upload(instances_.data(), instances_.size() * sizeof(Instance));
}

int MeshDrawer::Draw() {
    if (groups_.empty()) {
        return 0;
    }
    glBindVertexArray(vertexArray_);
    bool blending = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Group& group : groups_) {
        if (group.seeThrough && !blending) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        DrawGroup(group);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return static_cast<int>(groups_.size());
}

void MeshDrawer::DrawGroup(const Group& group) {
    const MeshBuffers& buffers = *group.buffers;
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    constexpr GLsizei kVertexStride = sizeof(MeshVertex);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);

    // GLES 3.0 has no base instance: point the instance inputs at the group's first instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    constexpr GLsizei kInstanceStride = sizeof(Instance);
    const std::size_t first = group.firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kWorld + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(first + offsetof(Instance, world) +
                                                            column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(first + offsetof(Instance, tint)));
    glVertexAttribPointer(kMaterial, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(first + offsetof(Instance, material)));
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.count));
}

}  // namespace engine
