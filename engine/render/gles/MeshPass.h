#pragma once

namespace engine {

// Opaque meshes draw first with depth writes; see-through ones after them, blended, without.
enum class MeshPass { Opaque, SeeThrough };

// The GL state a pass of mesh draws needs, set before its first draw from `vertexArray`.
void BeginMeshPass(MeshPass pass, unsigned vertexArray);
// Puts back the state the rest of the frame expects (blending on, depth writes on, no vertex
// array bound).
void EndMeshPass();

}  // namespace engine
