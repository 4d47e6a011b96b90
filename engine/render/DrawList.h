#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/fx/EffectPoints.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UIRect.h"

namespace engine {

class SceneObject;
struct Sprite;

// What a camera sees: one view of the 3D world, drawn into a rectangle of the screen.
struct DrawView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    UIRect viewport;  // pixels, origin bottom-left
    Color clearColor = Color::Black();
    bool clear = true;       // clear colour and depth first
    bool drawsWorld = true;  // meshes, particles and trails; a UI-only camera draws none

    bool operator==(const DrawView&) const = default;
};

// The light of the world, shared by every lit mesh.
struct DrawLighting {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels
    Color lightColor{1.0f, 0.95f, 0.85f, 1.0f};
    Color skyColor{0.55f, 0.6f, 0.7f, 1.0f};     // ambient from above
    Color groundColor{0.3f, 0.25f, 0.2f, 1.0f};  // ambient from below
    float rimStrength = 0.35f;

    bool operator==(const DrawLighting&) const = default;
};

// How a mesh is shaded: lit by the world's light, or flat in its own colour (lamps, fire).
struct DrawMaterial {
    bool lit = true;
    float emission = 0.0f;  // 0..1: how much of the colour shows regardless of light

    bool operator==(const DrawMaterial&) const = default;
};

struct MeshInstance {
    const Mesh* mesh = nullptr;
    glm::mat4 world{1.0f};
    DrawMaterial material;
    Color tint = Color::White();
    const SceneObject* source = nullptr;

    bool operator==(const MeshInstance&) const = default;
};

// One part of a drawn rig: where its object is this frame and how it is shaded. A part whose
// object is off (or destroyed) stays in the list, not visible, so the rig's numbering holds.
struct DrawRigPart {
    glm::mat4 world{1.0f};
    DrawMaterial material;
    Color tint = Color::White();
    bool visible = true;
    const SceneObject* source = nullptr;

    bool operator==(const DrawRigPart&) const = default;
};

// A whole rig drawn at once: one mesh whose vertices each name the part they move with, and
// that many parts in DrawList::rigParts from `firstPart`.
struct RigInstance {
    // The most parts a rig may have: a backend passes every part's placement, tint and material
    // to one draw call as uniforms, within what every GLES 3 and WebGL 2 device offers.
    static constexpr std::size_t kMaxParts = 40;

    const Mesh* mesh = nullptr;
    std::size_t firstPart = 0;
    std::size_t partCount = 0;
    const SceneObject* source = nullptr;

    bool operator==(const RigInstance&) const = default;
};

// The live particles of one effect; the particles stay owned by the effect.
struct ParticleBatch {
    const DrawParticle* particles = nullptr;
    std::size_t count = 0;
    bool additive = true;  // fire and sparks add light; smoke and sand blend
    const SceneObject* source = nullptr;

    bool operator==(const ParticleBatch&) const = default;
};

// A ribbon through its points, facing the camera; the points stay owned by the trail.
struct TrailStrip {
    const DrawTrailPoint* points = nullptr;
    std::size_t count = 0;
    bool additive = false;
    const SceneObject* source = nullptr;

    bool operator==(const TrailStrip&) const = default;
};

// Which part of a picture is shown (a countdown ring, a progress bar).
enum class FillMode : std::uint8_t {
    None,        // the whole picture
    Horizontal,  // from the left edge to fillAmount of the width
    Radial,      // a pie from the top, clockwise; the rest is empty
};

// One rectangle of a canvas: a picture, a plain colour or a glyph of text. All in pixels.
struct UIElement {
    enum class Kind : std::uint8_t { Quad, Glyph };
    Kind kind = Kind::Quad;
    FillMode fill = FillMode::None;
    UIRect rect;  // where it is drawn
    UIRect clip;  // nothing outside this is drawn (a scroll view's viewport, else the screen)
    Color color = Color::White();  // tint, straight alpha
    // Quad: the picture (null for a plain colour); uv is the part of the picture shown.
    // Glyph: uv is the glyph's place in the font atlas.
    const Sprite* sprite = nullptr;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1; v0 is the bottom
    float fillAmount = 1.0f;
    // Nine-slice: borders of the picture that keep their size (left, bottom, right, top), in
    // picture pixels, drawn at `sliceScale` pixels per picture pixel. All zero: stretched.
    glm::vec4 slice{0.0f};
    float sliceScale = 1.0f;
    float cornerRadius = 0.0f;  // pixels; rounds a plain-colour quad's corners
    // Turned about `pivot` (pixels) by this many radians, counter-clockwise; clip stays upright.
    float rotation = 0.0f;
    glm::vec2 pivot{0.0f};
    const SceneObject* source = nullptr;

    bool operator==(const UIElement&) const = default;
};

// The UI of one canvas, drawn after the view it belongs to (or over everything when `view` is
// -1), in the order of its elements.
struct CanvasLayer {
    int sortingOrder = 0;
    int view = -1;          // index into DrawList::views
    float scale = 1.0f;     // pixels per canvas unit
    std::size_t first = 0;  // into DrawList::ui
    std::size_t count = 0;
    const SceneObject* source = nullptr;

    bool operator==(const CanvasLayer&) const = default;
};

// The font atlas the glyphs sample: one channel, a signed distance to the glyph's outline when
// `distanceField` (0.5 on the outline, falling to 0 `spread` pixels outside), else coverage.
struct FontAtlasView {
    const std::uint8_t* pixels = nullptr;  // width * height bytes, rows bottom-up
    int width = 0;
    int height = 0;
    std::uint32_t version = 0;  // changes whenever the pixels change
    bool distanceField = true;
    float spread = 8.0f;      // atlas pixels
    float glyphSize = 48.0f;  // the font size the atlas was made at, in atlas pixels

    bool operator==(const FontAtlasView&) const = default;
};

// Everything one frame shows, in plain data: written by the extract pass after the frame's
// updates, read by a render backend. Pointers in it stay valid until the next frame's updates.
// Cleared, never shrunk, so a steady frame allocates nothing.
struct DrawList {
    glm::ivec2 screenSize{0};
    std::vector<DrawView> views;
    DrawLighting lighting;
    std::vector<MeshInstance> meshes;
    std::vector<RigInstance> rigs;
    std::vector<DrawRigPart> rigParts;  // every rig's parts, each rig's together
    std::vector<ParticleBatch> particles;
    std::vector<TrailStrip> trails;
    std::vector<CanvasLayer> canvases;  // in drawing order
    std::vector<UIElement> ui;
    FontAtlasView fontAtlas;  // what every Glyph element samples

    void Clear() {
        views.clear();
        meshes.clear();
        rigs.clear();
        rigParts.clear();
        particles.clear();
        trails.clear();
        canvases.clear();
        ui.clear();
        lighting = {};
        fontAtlas = {};
    }
};

}  // namespace engine
