/*
 * Draws a list's meshes with one instanced call per run of instances sharing a mesh. Prepare drops
 * what cannot be seen, sorts the rest, uploads all instances into one buffer and cuts them into
 * groups; Draw then issues the groups of one pass. Draw only reads the groups, so it can run
 * several times after one Prepare. The groups point at buffers held by the meshes, which must
 * therefore stay alive and keep them until the last Draw.
 */
#include "engine/render/gles/MeshDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// These must equal the layout locations in kMeshVertex. Order matters too: everything from kWorld
// on advances per instance, everything before it per vertex.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kWorld = 3,  // four columns: 3..6
    kTint = 7,
    kMaterial = 8,
};

}  // namespace

MeshDrawer::MeshDrawer(GpuMeshCache& meshes) : meshes_(meshes), instanceBuffer_(GL_ARRAY_BUFFER) {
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

void MeshDrawer::Prepare(const DrawList& list) {
    entries_.clear();
    instances_.clear();
    groups_.clear();
    for (std::size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshInstance& instance = list.meshes[i];
        // Tested before the cache is asked, so an invisible instance causes no upload.
        if (instance.mesh == nullptr || instance.tint.a <= 0.0f) {
            continue;
        }
        if (const GpuMeshBuffers* buffers = meshes_.Get(*instance.mesh)) {
            entries_.push_back({buffers, i, buffers->seeThrough || instance.tint.a < 1.0f});
        }
    }
    // Opaque first, grouped by mesh; see-through after, in the list's order. Groups go by the
    // buffer's name, not its address, so surfaces that meet at one depth come out the same way
    // in every run and a picture drawn twice is the same picture.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.seeThrough != b.seeThrough) {
            return b.seeThrough;
        }
        // See-through entries skip this grouping, because blending depends on the order they are
        // drawn in.
        if (!a.seeThrough && a.buffers != b.buffers) {
            return a.buffers->vertices < b.buffers->vertices;
        }
        // Indices are unique, so no two entries tie and the unstable std::sort still gives one
        // fixed order.
        return a.index < b.index;
    });
    for (const Entry& entry : entries_) {
        const MeshInstance& source = list.meshes[entry.index];
        const Color& tint = source.tint;
        instances_.push_back({source.world,
                              {tint.r, tint.g, tint.b, tint.a},
                              {source.material.lit ? 1.0f : 0.0f,
                               std::clamp(source.material.emission, 0.0f, 1.0f), 0.0f, 0.0f}});
        // Opaque meshes A, B, A sort to A, A, B (or B, A, A) and make two groups; the same three
        // see-through stay in order and make three. The flag is compared as well, since a faded
        // tint can put one mesh on both sides of the boundary.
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

int MeshDrawer::Draw(MeshPass pass) {
    const bool seeThrough = pass == MeshPass::SeeThrough;
    int calls = 0;
    for (const Group& group : groups_) {
        if (group.seeThrough != seeThrough) {
            continue;
        }
        // Begun at the first matching group, so a pass with nothing to draw changes no state.
        if (calls == 0) {
            BeginMeshPass(pass, vertexArray_);
        }
        DrawGroup(group);
        ++calls;
    }
    if (calls > 0) {
        EndMeshPass();
    }
    return calls;
}

void MeshDrawer::DrawGroup(const Group& group) {
    const GpuMeshBuffers& buffers = *group.buffers;
    // No part input here: the mesh shader has none, and location 3 is a world matrix column. This
    // call leaves the mesh's vertex buffer bound, so the instance buffer has to be bound after it.
    GpuMeshCache::BindVertices(buffers, -1);

    // GLES 3.0 has no base instance: point the instance inputs at the group's first instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    constexpr GLsizei kInstanceStride = sizeof(Instance);
    // A byte offset into the shared buffer: a group starting at instance 5 begins 5 *
    // sizeof(Instance) bytes in.
    const std::size_t first = group.firstInstance * sizeof(Instance);
    // A matrix takes four attribute locations in a row, one vec4 column each.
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
