/*
 * Brackets a run of mesh draws with depth-write and blend state; depth testing is left untouched,
 * so the caller must already have enabled it.
 */
#include "engine/render/gles/MeshPass.h"

#include <GLES3/gl3.h>

namespace engine {

void BeginMeshPass(MeshPass pass, unsigned vertexArray) {
    const bool seeThrough = pass == MeshPass::SeeThrough;
    glBindVertexArray(vertexArray);
    glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
    if (seeThrough) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void EndMeshPass() {
    glEnable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
