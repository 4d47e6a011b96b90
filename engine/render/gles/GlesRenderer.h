#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gles/EffectBatcher.h"
#include "engine/render/gles/FontTexture.h"
#include "engine/render/gles/GlErrorLog.h"
#include "engine/render/gles/GlProgram.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/MeshDrawer.h"
#include "engine/render/gles/QuadIndexBuffer.h"
#include "engine/render/gles/RigDrawer.h"
#include "engine/render/gles/SpriteAtlas.h"
#include "engine/render/gles/StreamBuffer.h"
#include "engine/render/gles/UiBatcher.h"
#include "engine/render/gles/WorldTarget.h"

namespace engine {

// What the last submitted frame cost.
struct GlesFrameStats {
    int drawCalls = 0;    // every glDraw* call of the frame
    int meshDraws = 0;    // of which instanced mesh draws (over all views)
    int rigDraws = 0;     // rigs, one call each (over all views)
    int effectDraws = 0;  // particles and trails (one per view that has any)
    int uiBatches = 0;    // UI quads and glyphs
    std::size_t uiQuads = 0;
    std::size_t effectQuads = 0;
    std::size_t meshInstances = 0;
    std::size_t rigs = 0;
};

struct GlesRendererOptions {
    // The GL errors of drawing are asked for every this many frames (see
    // GlErrorLog::SetFramesPerCheck); setting up and uploads always ask.
    int framesPerErrorCheck = 1;
    // The shaders of the 3D world are compiled when a world is first drawn rather than at
    // Create, for a first screen of UI alone; one that fails is logged by name then, and the
    // world views show only their clear colour.
    bool worldProgramsOnFirstUse = false;
};

// The render backend for OpenGL ES 3.0, the same code on desktop GLES 3, WebGL 2 and an
// offscreen EGL context. It draws into whatever frame buffer is bound when Submit is called
// (the window's, or an offscreen one), over the list's whole screen size.
//
// Per frame: each view clears its viewport, draws its lit meshes and rigs (depth tested; the
// opaque ones first, then the see-through) and its particles and trails, then the canvases that
// belong to it; canvases of no view come last. UI quads and glyphs share one shader, so a run of
// them costs one draw call per sprite atlas page. Blending is premultiplied throughout. A steady
// frame allocates nothing.
class GlesRenderer : public RenderBackend {
public:
    // Needs a current GLES 3 context, and that context stays current for every later call,
    // the destructor's too (it frees the textures and buffers).
    // Compiles every shader now (unless the options say otherwise); null, with an error line
    // naming the shader, when one fails.
    static std::unique_ptr<GlesRenderer> Create(Log& log, GlesRendererOptions options = {});

    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    void Submit(const DrawList& list) override;

    // The 3D world's share of the screen's resolution, in kMinWorldScale..1: below 1 each world
    // view is drawn into a smaller picture of its own and stretched over its rectangle, while
    // the interface and its text are still drawn at full resolution.
    static constexpr float kMinWorldScale = 0.25f;
    void SetWorldScale(float scale);
    float worldScale() const { return worldScale_; }
    // Multisampling of the world's own picture (0: none). It is used only where that picture
    // has at most kMultisampledPixels pixels: a phone's full screen costs too much memory and
    // fill rate, and its pixels are small enough to need it less.
    static constexpr int kMultisampledPixels = 1'100'000;
    void SetWorldSamples(int samples) { worldSamples_ = samples; }
    // The samples the last world picture had.
    int worldSamplesUsed() const { return world_.samples(); }

    const GlesFrameStats& lastFrame() const { return stats_; }
    // How many textures the sprite pictures drawn so far take.
    int atlasPages() const { return atlas_.pageCount(); }

private:
    explicit GlesRenderer(Log& log);
    bool BuildUiProgram();
    // Builds the mesh, rig and effect programs the first time it is asked.
    bool WorldProgramsReady();
    void SetUpVertexArrays();
    void BeginFrame(const DrawList& list);
    void DrawWorldView(const DrawList& list, const DrawView& view);
    // Draws a clearing world view into the world's own picture where it is scaled or
    // multisampled; false when it is neither or the picture cannot be made.
    bool DrawWorldViewScaled(const DrawList& list, const DrawView& view, int x, int y, int width,
                             int height);
    void DrawWorld(const DrawList& list, const DrawView& view);
    void DrawSolids(const DrawList& list, const DrawView& view);
    void DrawEffects(const DrawView& view);
    void DrawUi(const DrawList& list, std::size_t pass);

    Log& log_;
    GlErrorLog errors_;
    GlProgram meshProgram_;
    GlProgram rigProgram_;
    GlProgram effectProgram_;
    GlProgram uiProgram_;
    SpriteAtlas atlas_;
    FontTexture font_;
    GpuMeshCache meshCache_;
    MeshDrawer meshes_;
    RigDrawer rigs_;
    EffectBatcher effects_;
    UiBatcher ui_;
    QuadIndexBuffer quadIndices_;
    StreamBuffer effectVertices_;
    StreamBuffer uiVertices_;
    unsigned effectArray_ = 0;
    unsigned uiArray_ = 0;
    unsigned blankTexture_ = 0;  // bound where a shader samples nothing
    // The view and the light, as both the mesh and the rig program take them.
    struct LitUniforms {
        int viewProjection = -1;
        int eye = -1;
        int toLight = -1;
        int lightColor = -1;
        int skyColor = -1;
        int groundColor = -1;
        int rimStrength = -1;
    };
    static LitUniforms LitUniformsOf(const GlProgram& program);
    struct Uniforms {
        LitUniforms mesh;
        LitUniforms rig;
        int effectViewProjection = -1;
        int effectCameraRight = -1;
        int effectCameraUp = -1;
        int effectEye = -1;
        int uiScreenSize = -1;
    } uniforms_;
    bool fontReady_ = false;
    enum class WorldPrograms { NotBuilt, Built, Failed } worldPrograms_ = WorldPrograms::NotBuilt;
    GlesFrameStats stats_;
    float worldScale_ = 1.0f;
    int worldSamples_ = 0;
    int frameBuffer_ = 0;  // the one bound when the frame began
    WorldTarget world_;
};

}  // namespace engine
