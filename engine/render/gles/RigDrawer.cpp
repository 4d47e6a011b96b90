/*
 * Packs the parts of each drawable rig into flat arrays once a frame, then replays them as
 * uniforms with one indexed draw per rig. Prepare validates and packs; Draw may then run for
 * several views and both passes without changing the packed data. UseProgram must come before
 * Draw, since uniforms at location -1 are silently ignored. The packed rigs point at mesh buffers
 * owned by the cache, so those must stay alive from Prepare until the last Draw.
 */
#include "engine/render/gles/RigDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Attributes 0 to 3 are enabled in the vertex array, and this last one is where BindVertices is
// told to put the part.
constexpr GLuint kPartAttribute = 3;

// What the rig program's vertex stage holds in uniforms, in vectors: the view-projection matrix,
// then three rows, a tint and a material per part. WebGL 2 promises 224 at the least.
constexpr std::size_t kVertexUniformVectors = 4 + RigInstance::kMaxParts * 5;
// The limit allows at most 44 parts, as 4 + 44 * 5 = 224; another vector per part would lower it.
static_assert(kVertexUniformVectors <= 224, "the rig program's uniforms fit every device");

glm::vec4 Vec4(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

RigDrawer::RigDrawer(GlErrorLog& errors, GpuMeshCache& meshes) : errors_(errors), meshes_(meshes) {
    rigs_.reserve(16);
    rows_.reserve(RigInstance::kMaxParts * 3 * 4);
    tints_.reserve(RigInstance::kMaxParts * 4);
    materials_.reserve(RigInstance::kMaxParts * 4);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    for (GLuint attribute = 0; attribute <= kPartAttribute; ++attribute) {
        // Enabled attributes are remembered by the vertex array, so this is done once, while
        // DrawRig binds the vertices for each rig.
        glEnableVertexAttribArray(attribute);
    }
    glBindVertexArray(0);
}

RigDrawer::~RigDrawer() {
    glDeleteVertexArrays(1, &vertexArray_);
}

void RigDrawer::UseProgram(const GlProgram& program) {
    rowsUniform_ = program.Uniform("uPartRows");
    tintsUniform_ = program.Uniform("uPartTints");
    materialsUniform_ = program.Uniform("uPartMaterials");
}

bool RigDrawer::Drawable(const RigInstance& rig, const GpuMeshBuffers& buffers) {
    if (rig.partCount > RigInstance::kMaxParts) {
        errors_.Once("rig with too many parts", "A rig has " + std::to_string(rig.partCount) +
                                                    " parts, more than the " +
                                                    std::to_string(RigInstance::kMaxParts) +
                                                    " one draw call can carry: it is not drawn.");
        return false;
    }
    // A mesh may use fewer parts than the rig has, but not more: its vertices would index uniforms
    // this rig never set.
    if (buffers.partCount > rig.partCount) {
        errors_.Once("rig mesh names a missing part",
                     "A rig's mesh names part " + std::to_string(buffers.partCount - 1) +
                         " but the rig has " + std::to_string(rig.partCount) +
                         " parts: it is not drawn.");
        return false;
    }
    return true;
}

void RigDrawer::Prepare(const DrawList& list) {
    rigs_.clear();
    rows_.clear();
    tints_.clear();
    materials_.clear();
    for (const RigInstance& rig : list.rigs) {
        if (rig.mesh == nullptr || rig.partCount == 0) {
            continue;
        }
        // Comparing against the remaining length, after checking the start, avoids a sum of start
        // and count that could wrap around.
        if (rig.firstPart > list.rigParts.size() ||
            rig.partCount > list.rigParts.size() - rig.firstPart) {
            errors_.Once("rig parts out of range",
                         "A rig in the draw list points past the list's parts: it is not drawn.");
            continue;
        }
        const GpuMeshBuffers* buffers = meshes_.Get(*rig.mesh);
        if (buffers != nullptr && Drawable(rig, *buffers)) {
            Pack(list, rig, *buffers);
        }
    }
}

void RigDrawer::Pack(const DrawList& list, const RigInstance& rig, const GpuMeshBuffers& buffers) {
    // The tint count serves as the first part's index because each part adds one tint and one
    // material; its rows start at three times that.
    Rig packed{&buffers, tints_.size(), rig.partCount, buffers.seeThrough};
    bool anyVisible = false;
    for (std::size_t i = 0; i < rig.partCount; ++i) {
        const DrawRigPart& part = list.rigParts[rig.firstPart + i];
        const bool visible = part.visible && part.tint.a > 0.0f;
        const glm::mat4& m = part.world;
        for (int row = 0; row < 3; ++row) {
            // glm indexes by column first, so this gathers a row across the four columns. The
            // fourth row is dropped, which suits affine matrices, where it is 0, 0, 0, 1.
            rows_.push_back({m[0][row], m[1][row], m[2][row], m[3][row]});
        }
        // A clear tint tells the shader to put the part's corners out of sight.
        glm::vec4 tint = Vec4(part.tint);
        tint.a = visible ? tint.a : 0.0f;
        tints_.push_back(tint);
        materials_.push_back({part.material.lit ? 1.0f : 0.0f,
                              std::clamp(part.material.emission, 0.0f, 1.0f), 0.0f, 0.0f});
        anyVisible = anyVisible || visible;
        // Only visible parts count here, so a hidden part with a half-clear tint does not push an
        // otherwise opaque rig into the see-through pass.
        packed.seeThrough = packed.seeThrough || (visible && part.tint.a < 1.0f);
    }
    if (anyVisible) {
        rigs_.push_back(packed);
    } else {
        // With nothing visible the rig is taken back out, leaving the arrays as they were so the
        // next rig's offsets still hold.
        rows_.resize(rows_.size() - rig.partCount * 3);
        tints_.resize(packed.firstPart);
        materials_.resize(packed.firstPart);
    }
}

int RigDrawer::Draw(MeshPass pass) {
    const bool seeThrough = pass == MeshPass::SeeThrough;
    int calls = 0;
    for (const Rig& rig : rigs_) {
        if (rig.seeThrough != seeThrough) {
            continue;
        }
        // The pass state is set at the first matching rig, so a pass with no rigs touches no GL
        // state.
        if (calls == 0) {
            BeginMeshPass(pass, vertexArray_);
        }
        DrawRig(rig);
        ++calls;
    }
    if (calls > 0) {
        EndMeshPass();
    }
    return calls;
}

void RigDrawer::DrawRig(const Rig& rig) {
    const auto parts = static_cast<GLsizei>(rig.partCount);
    // The rig program must be current, as glUniform4fv writes to the bound program. A rig whose
    // first part is 10 reads its rows from index 30.
    glUniform4fv(rowsUniform_, parts * 3, &rows_[rig.firstPart * 3].x);
    glUniform4fv(tintsUniform_, parts, &tints_[rig.firstPart].x);
    glUniform4fv(materialsUniform_, parts, &materials_[rig.firstPart].x);
    GpuMeshCache::BindVertices(*rig.buffers, static_cast<int>(kPartAttribute));
    glDrawElements(GL_TRIANGLES, rig.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
