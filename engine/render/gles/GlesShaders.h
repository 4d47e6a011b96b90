#pragma once

#include <string>

namespace engine::gles_shaders {

// GLSL ES 3.00, the language desktop GLES 3, WebGL 2 and Mesa's offscreen contexts all take.
// Every colour a fragment shader writes is premultiplied by its alpha.

// Lit, vertex-coloured meshes, one instance per world matrix.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Lit, vertex-coloured rigs: every corner follows its part's placement, from uniform arrays
// sized for RigInstance::kMaxParts. Shares the mesh fragment shader.
std::string RigVertex();

// Particles and trails, turned to face the camera in the vertex shader.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

// UI quads and glyphs: pictures, plain colours, rounded corners, radial fills, text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gles_shaders
