/*
 * Holds the GLSL source text for drawing meshes, rigs, effects and UI quads. The mesh and rig
 * vertex stages write the same four outputs, which is what lets one fragment stage light both; a
 * change to those outputs has to be made in all three. The input locations written here are a
 * contract with the code that sets up the vertex arrays, since nothing looks them up by name.
 * Flags and shade numbers travel as floats and are compared against 0.5 or rounded, so small
 * interpolation errors cannot switch a case.
 */
#include "engine/render/gles/GlesShaders.h"

#include "engine/render/DrawList.h"

namespace engine::gles_shaders {

namespace {

// Kept without its version line, because kMaxParts must be declared ahead of the arrays it sizes.
// A part takes three row vectors, so part 2 reads uPartRows 6, 7 and 8; mat4() fills columns,
// hence the transpose. The part number is not range checked here: every corner must name a part
// below kMaxParts. A hidden part ends at depth 2 with w 1, outside the clip range of -1 to 1.
const char* const kRigVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aPart;

uniform mat4 uViewProjection;
// Per part: the top three rows of its world matrix, its tint, its material (lit, emission).
uniform vec4 uPartRows[kMaxParts * 3];
uniform vec4 uPartTints[kMaxParts];
uniform vec4 uPartMaterials[kMaxParts];

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vMaterial;

void main() {
    int part = int(aPart);
    vec4 tint = uPartTints[part];
    if (tint.a <= 0.0) {
        // A hidden part: every corner beyond the far plane, so its triangles are never drawn.
        vWorldPosition = vec3(0.0);
        vNormal = vec3(0.0, 1.0, 0.0);
        vColor = vec4(0.0);
        vMaterial = vec2(0.0);
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    // The world matrix rebuilt whole, so a part lands exactly where its own mesh would.
    mat4 world = transpose(mat4(uPartRows[part * 3], uPartRows[part * 3 + 1],
                                uPartRows[part * 3 + 2], vec4(0.0, 0.0, 0.0, 1.0)));
    vec4 position = world * vec4(aPosition, 1.0);
    // As for meshes: normals through the cofactor matrix, flipped back when mirrored.
    mat3 m = mat3(world);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vNormal = cofactor * aNormal * handedness;
    vWorldPosition = position.xyz;
    vColor = aColor * tint;
    vMaterial = uPartMaterials[part].xy;
    gl_Position = uViewProjection * position;
}
)";

}  // namespace

// Puts the C++ limit into the shader text, so the uniform arrays and RigInstance cannot disagree
// on the number of parts. The string is built anew on each call.
std::string RigVertex() {
    // GLSL ES accepts the version directive only at the very start of the source, so it comes
    // first, then the constant, then the body that uses it.
    return "#version 300 es\nconst int kMaxParts = " + std::to_string(RigInstance::kMaxParts) +
           ";\n" + kRigVertexBody;
}

// Locations 3 to 6 carry the columns of one world matrix. As an example of the cofactor step, a
// scale of (2, 1, 1) turns the normal (1, 1, 0) into (1, 2, 0), still square to the stretched
// surface, where the plain matrix would give (2, 1, 0). The result is not unit length; the
// fragment stage normalizes it after interpolation.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aMaterial;

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vMaterial;

void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 position = world * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose, which is the cofactor matrix up to scale:
    // right under any scale, and flipped back for mirroring matrices.
    mat3 m = mat3(world);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vNormal = cofactor * aNormal * handedness;
    vWorldPosition = position.xyz;
    vColor = aColor * aTint;
    vMaterial = aMaterial.xy;
    gl_Position = uViewProjection * position;
}
)";

// A material x of 0.5 or less skips lighting and shows the plain colour. Otherwise y blends from
// fully lit at 0 to the plain colour at 1. Ambient runs from the ground colour for a normal
// pointing down to the sky colour for one pointing up, half of each when level. The rim is zero
// where the surface faces the eye; at a cosine of 0.5 it is 0.125 of uRimStrength. uToLight is
// used as it comes, so it must have unit length. Colour is clamped before the multiplication, so
// no channel can exceed alpha.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;

uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uRimStrength;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec2 vMaterial;

out vec4 fragColor;

void main() {
    vec3 albedo = vColor.rgb;
    vec3 color = albedo;
    if (vMaterial.x > 0.5) {
        vec3 normal = normalize(vNormal);
        vec3 toEye = normalize(uEye - vWorldPosition);
        float diffuse = max(dot(normal, uToLight), 0.0);
        vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
        // A soft light along the outline keeps shapes apart from the ground on a small screen.
        float rim = pow(1.0 - max(dot(normal, toEye), 0.0), 3.0) * uRimStrength;
        vec3 lit = albedo * (ambient + uLightColor * diffuse) + uSkyColor * rim;
        color = mix(lit, albedo, vMaterial.y);
    }
    float alpha = clamp(vColor.a, 0.0, 1.0);
    fragColor = vec4(clamp(color, 0.0, 1.0) * alpha, alpha);
}
)";

// Flag x picks the shape: a trail corner moves only by aOffset.x, sideways, while a particle
// corner uses both offsets along the camera's axes. When a trail points straight at the eye the
// cross product vanishes, and the length test collapses the ribbon to its centre line instead of
// dividing by zero. vFlags is flat, so all corners of a triangle should carry the same flags.
const char* const kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aAxis;
layout(location = 2) in vec2 aOffset;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aFlags;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uEye;

out vec2 vUv;
out vec4 vColor;
flat out vec2 vFlags;

void main() {
    vec3 position;
    if (aFlags.x > 0.5) {
        // A trail widens across its direction, square to the line of sight.
        vec3 side = cross(aAxis, uEye - aCenter);
        float sideLength = length(side);
        side = sideLength > 1e-6 ? side / sideLength : vec3(0.0);
        position = aCenter + side * aOffset.x;
    } else {
        position = aCenter + uCameraRight * aOffset.x + uCameraUp * aOffset.y;
    }
    vUv = aUv;
    vColor = aColor;
    vFlags = aFlags.xy;
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

// Both shapes fade to nothing at a distance of 1 from the middle, so the quad's own edges do not
// show when its uv reaches that far. A spot at distance 0.6 and a ribbon at 0.75 are each halfway
// through their fade and give a shape of 0.5.
const char* const kEffectFragment = R"(#version 300 es
precision highp float;

in vec2 vUv;
in vec4 vColor;
flat in vec2 vFlags;

out vec4 fragColor;

void main() {
    float shape;
    if (vFlags.x > 0.5) {
        shape = 1.0 - smoothstep(0.5, 1.0, abs(vUv.x));  // soft edges across the ribbon
    } else {
        shape = 1.0 - smoothstep(0.2, 1.0, length(vUv));  // a soft round spot
    }
    float alpha = vColor.a * shape;
    // Light that adds leaves the alpha at zero: with premultiplied blending it adds.
    fragColor = vec4(vColor.rgb * alpha, vFlags.y > 0.5 ? 0.0 : alpha);
}
)";

// Maps positions from 0..uScreenSize to -1..1 without flipping y, so the origin is the bottom left
// of the viewport: x = 200 on a width of 800 becomes -0.5. All quads share depth 0.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aShade;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec2 vLocal;
flat out vec4 vShape;
out vec4 vColor;
flat out float vShade;

void main() {
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vColor = aColor;
    vShade = aShade.x;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision highp float;

uniform sampler2D uPicture;
uniform sampler2D uFont;

in vec2 vUv;
in vec2 vLocal;
flat in vec4 vShape;
in vec4 vColor;
flat in float vShade;

out vec4 fragColor;

const float kTurn = 6.28318530718;

// How much of the pixel lies inside the rounded rectangle (half size, corner radius).
float RoundedCoverage(vec2 local, vec2 halfSize, float radius) {
    vec2 q = abs(local) - halfSize + radius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    return clamp(0.5 - distance, 0.0, 1.0);
}

// How much of the pixel lies in the pie from the top, clockwise, over `amount` of a turn.
float RadialCoverage(vec2 local, float amount) {
    float radius = length(local);
    float angle = radius > 1e-4 ? atan(local.x, local.y) : 0.0;
    if (angle < 0.0) {
        angle += kTurn;
    }
    float limit = amount * kTurn;
    float inside = angle <= limit ? min(angle, limit - angle) : -min(kTurn - angle, angle - limit);
    return clamp(inside * radius + 0.5, 0.0, 1.0);
}

void main() {
    // Both atlases are read for every pixel so the derivatives stay defined.
    vec4 picture = texture(uPicture, vUv);
    float font = texture(uFont, vUv).r;
    float fontEdge = max(fwidth(font), 1e-4);

    int shade = int(vShade + 0.5);
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    vec4 paint = tint;
    if (shade == 1) {
        paint = picture * tint;
    } else if (shade == 2) {
        paint = tint * clamp((font - 0.5) / fontEdge + 0.5, 0.0, 1.0);
    } else if (shade == 3) {
        paint = tint * font;
    } else if (shade == 4) {
        vec2 cell = floor(vLocal / 8.0);
        float odd = mod(cell.x + cell.y, 2.0);
        paint = mix(vec4(0.0, 0.0, 0.0, 1.0), vec4(1.0, 0.0, 1.0, 1.0), odd) * vColor.a;
    }
    float coverage = 1.0;
    if (vShape.z > 0.0) {
        coverage *= RoundedCoverage(vLocal, vShape.xy, vShape.z);
    }
    if (vShape.w < 1.0) {
        coverage *= RadialCoverage(vLocal, vShape.w);
    }
    fragColor = paint * coverage;
}
)";

}  // namespace engine::gles_shaders
