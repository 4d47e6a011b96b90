/*
 * Turns a draw list into one frame of GL calls. Submit builds and uploads the font, UI, mesh, rig
 * and effect data once, then draws, so each view reads the same buffers and differs only in its
 * uniforms. A view draws its world first and then the UI batches carrying its index. World drawing
 * goes straight into the frame buffer bound when the frame began, or through a separate picture
 * presented onto it. The drawing steps lean on the state BeginFrame sets, so a step that changes
 * the viewport, scissor, depth test or depth writes has to put it back.
 */
#include "engine/render/gles/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gles/GlesShaders.h"

namespace engine {

namespace {

// The pixels of a viewport, rounded to whole pixels and kept on the screen.
struct PixelRect {
    GLint x = 0;
    GLint y = 0;
    GLsizei width = 0;
    GLsizei height = 0;
};

// Rounds the edges and takes the size from their difference, so views sharing an edge meet without
// a gap: on a screen 200 wide, 0..100.5 and 100.5..200 become 0..101 and 101..200. A rectangle off
// the screen or inside out gets a size of zero. The y values go to GL unflipped, so they count
// from the bottom row.
PixelRect ToPixels(const UIRect& rect, glm::ivec2 screen) {
    const auto round = [](float value) { return static_cast<GLint>(std::lround(value)); };
    const GLint x0 = std::clamp(round(rect.min.x), 0, screen.x);
    const GLint y0 = std::clamp(round(rect.min.y), 0, screen.y);
    const GLint x1 = std::clamp(round(rect.max.x), 0, screen.x);
    const GLint y1 = std::clamp(round(rect.max.y), 0, screen.y);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Alpha is left out; the light colours go to the shader as three components.
void SetColor(GLint location, const Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

// GL records the buffer bound to GL_ARRAY_BUFFER at this moment into the bound vertex array, so
// both must be bound before the call. With a buffer bound, the pointer argument is a byte offset
// into it.
void Attribute(GLuint location, GLint components, GLenum type, GLboolean normalized, GLsizei stride,
               std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalized, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// Members are constructed in the order the class declares them, not the order here: errors_,
// atlas_ and meshCache_ must stay declared above the members that are handed them.
GlesRenderer::GlesRenderer(Log& log)
    : log_(log),
      errors_(log),
      atlas_(errors_),
      meshCache_(errors_),
      meshes_(meshCache_),
      rigs_(errors_, meshCache_),
      effects_(errors_),
      ui_(atlas_, errors_),
      effectVertices_(GL_ARRAY_BUFFER),
      uiVertices_(GL_ARRAY_BUFFER) {}

std::unique_ptr<GlesRenderer> GlesRenderer::Create(Log& log, GlesRendererOptions options) {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(log));
    renderer->errors_.SetFramesPerCheck(options.framesPerErrorCheck);
    if (!renderer->BuildUiProgram() ||
        (!options.worldProgramsOnFirstUse && !renderer->WorldProgramsReady())) {
        return nullptr;
    }
    renderer->SetUpVertexArrays();
    // Check rather than CheckInFrame, so the answer does not depend on framesPerErrorCheck.
    if (!renderer->errors_.Check("setting up the renderer")) {
        return nullptr;
    }
    return renderer;
}

GlesRenderer::~GlesRenderer() {
    // When Create gives up early these names are still 0, which GL ignores.
    glDeleteVertexArrays(1, &effectArray_);
    glDeleteVertexArrays(1, &uiArray_);
    glDeleteTextures(1, &blankTexture_);
}

bool GlesRenderer::BuildUiProgram() {
    namespace shaders = gles_shaders;
    if (!uiProgram_.Build("UI", shaders::kUiVertex, shaders::kUiFragment, log_)) {
        return false;
    }
    uniforms_.uiScreenSize = uiProgram_.Uniform("uScreenSize");
    // glUniform writes to the program in use, and the values stay with that program, so the
    // texture units are set once here. They must match the units DrawUi binds: 0 for the picture,
    // 1 for the font.
    glUseProgram(uiProgram_.id());
    glUniform1i(uiProgram_.Uniform("uPicture"), 0);
    glUniform1i(uiProgram_.Uniform("uFont"), 1);
    glUseProgram(0);
    return true;
}

bool GlesRenderer::WorldProgramsReady() {
    // The outcome is remembered either way, so a failed build is not tried again for each view of
    // each frame.
    if (worldPrograms_ != WorldPrograms::NotBuilt) {
        return worldPrograms_ == WorldPrograms::Built;
    }
    namespace shaders = gles_shaders;
    const std::string rigVertex = shaders::RigVertex();
    // Each failure is logged by name; a world that cannot be drawn stays its clear colour.
    worldPrograms_ = WorldPrograms::Failed;
    // The state already reads Failed, so the early return needs no clean-up. The chain stops at
    // the first program that fails; those after it are not compiled.
    if (!meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, log_) ||
        !rigProgram_.Build("rig", rigVertex.c_str(), shaders::kMeshFragment, log_) ||
        !effectProgram_.Build("particle and trail", shaders::kEffectVertex,
                              shaders::kEffectFragment, log_)) {
        return false;
    }
    uniforms_.mesh = LitUniformsOf(meshProgram_);
    uniforms_.rig = LitUniformsOf(rigProgram_);
    rigs_.UseProgram(rigProgram_);
    uniforms_.effectViewProjection = effectProgram_.Uniform("uViewProjection");
    uniforms_.effectCameraRight = effectProgram_.Uniform("uCameraRight");
    uniforms_.effectCameraUp = effectProgram_.Uniform("uCameraUp");
    uniforms_.effectEye = effectProgram_.Uniform("uEye");
    worldPrograms_ = WorldPrograms::Built;
    return true;
}

// Call it after the program is linked: locations belong to one linked program, and the same name
// may sit elsewhere in another.
GlesRenderer::LitUniforms GlesRenderer::LitUniformsOf(const GlProgram& program) {
    LitUniforms lit;
    lit.viewProjection = program.Uniform("uViewProjection");
    lit.eye = program.Uniform("uEye");
    lit.toLight = program.Uniform("uToLight");
    lit.lightColor = program.Uniform("uLightColor");
    lit.skyColor = program.Uniform("uSkyColor");
    lit.groundColor = program.Uniform("uGroundColor");
    lit.rimStrength = program.Uniform("uRimStrength");
    return lit;
}

void GlesRenderer::SetUpVertexArrays() {
    // Both vertex arrays below record this buffer's id and are not pointed at it again, so Reserve
    // in Submit has to keep the same buffer object when it grows.
    quadIndices_.Reserve(1024);

    glGenVertexArrays(1, &effectArray_);
    glBindVertexArray(effectArray_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVertices_.id());
    constexpr GLsizei kEffectStride = sizeof(EffectVertex);
    // The numbers must match the layout locations of the vertex shader's inputs.
    Attribute(0, 3, GL_FLOAT, GL_FALSE, kEffectStride, offsetof(EffectVertex, center));
    Attribute(1, 3, GL_FLOAT, GL_FALSE, kEffectStride, offsetof(EffectVertex, axis));
    Attribute(2, 2, GL_FLOAT, GL_FALSE, kEffectStride, offsetof(EffectVertex, offset));
    Attribute(3, 2, GL_FLOAT, GL_FALSE, kEffectStride, offsetof(EffectVertex, uv));
    // Normalized: a byte of 255 reaches the shader as 1.0. The flags below are not, so a flag of 1
    // arrives as 1.0 rather than 1/255.
    Attribute(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, kEffectStride, offsetof(EffectVertex, color));
    Attribute(5, 4, GL_UNSIGNED_BYTE, GL_FALSE, kEffectStride, offsetof(EffectVertex, flags));
    // The index buffer binding is part of the vertex array, so it must be made while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.id());

    glGenVertexArrays(1, &uiArray_);
    glBindVertexArray(uiArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_.id());
    constexpr GLsizei kUiStride = sizeof(UiVertex);
    Attribute(0, 2, GL_FLOAT, GL_FALSE, kUiStride, offsetof(UiVertex, position));
    Attribute(1, 2, GL_FLOAT, GL_FALSE, kUiStride, offsetof(UiVertex, uv));
    Attribute(2, 2, GL_FLOAT, GL_FALSE, kUiStride, offsetof(UiVertex, local));
    Attribute(3, 4, GL_FLOAT, GL_FALSE, kUiStride, offsetof(UiVertex, shape));
    Attribute(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, kUiStride, offsetof(UiVertex, color));
    Attribute(5, 4, GL_UNSIGNED_BYTE, GL_FALSE, kUiStride, offsetof(UiVertex, shade));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_.id());
    glBindVertexArray(0);

    // A single opaque white texel gives the same answer at whatever coordinate it is sampled.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &blankTexture_);
    glBindTexture(GL_TEXTURE_2D, blankTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlesRenderer::Submit(const DrawList& list) {
    // Cleared before the early return, so a frame without a screen reports zeros rather than the
    // previous frame's numbers.
    stats_ = {};
    errors_.BeginFrame();
    if (list.screenSize.x <= 0 || list.screenSize.y <= 0) {
        return;
    }
    fontReady_ = font_.Update(list.fontAtlas);
    ui_.Build(list, fontReady_);
    atlas_.FinishUploads();
    effects_.Build(list);
    meshes_.Prepare(list);
    rigs_.Prepare(list);
    // UI and effects share one index buffer, each counting quads from 0 in its own vertex buffer,
    // so the larger count is enough: 300 UI quads and 1500 effect quads need 1500.
    quadIndices_.Reserve(std::max(ui_.quadCount(), effects_.quadCount()));
    uiVertices_.Upload(ui_.vertices().data(), ui_.vertices().size() * sizeof(UiVertex));
    effectVertices_.Upload(effects_.vertices().data(),
                           effects_.vertices().size() * sizeof(EffectVertex));
    stats_.uiQuads = ui_.quadCount();
    stats_.effectQuads = effects_.quadCount();
    stats_.meshInstances = meshes_.instanceCount();
    stats_.rigs = rigs_.rigCount();
    errors_.CheckInFrame("uploading the frame's vertices");

    BeginFrame(list);
    for (std::size_t pass = 0; pass < list.views.size(); ++pass) {
        DrawWorldView(list, list.views[pass]);
        DrawUi(list, pass);
    }
    // Batches of no view carry the number of views as their pass: with two views, passes 0 and 1
    // are drawn in the loop and pass 2 here.
    DrawUi(list, list.views.size());
    // With no vertex array bound, an index buffer bound between frames cannot replace the one an
    // array has recorded.
    glBindVertexArray(0);
    glUseProgram(0);
    stats_.drawCalls = stats_.meshDraws + stats_.rigDraws + stats_.effectDraws + stats_.uiBatches;
    errors_.CheckInFrame("drawing the frame");
}

void GlesRenderer::BeginFrame(const DrawList& list) {
    // Another drawer (a debug overlay) may have changed any of this since the last frame.
    glViewport(0, 0, list.screenSize.x, list.screenSize.y);
    // glClear obeys the scissor and the colour and depth masks, so these are reset before the
    // clear below.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glBlendEquation(GL_FUNC_ADD);
    // For premultiplied colours: half-transparent red is written as (0.5, 0, 0, 0.5) and over
    // white gives (1, 0.5, 0.5). A colour written with alpha 0 only adds light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    // Drawing a view into its own picture binds another frame buffer, so this one is kept for
    // Present.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer_);
    // Whatever no view covers is black, not last frame's leftovers.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Also the depth value that the clears in DrawWorld use.
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlesRenderer::DrawWorldView(const DrawList& list, const DrawView& view) {
    const PixelRect area = ToPixels(view.viewport, list.screenSize);
    // Only the world is skipped; Submit still draws the view's UI.
    if (area.width == 0 || area.height == 0) {
        return;
    }
    // Only a view that clears may be drawn apart: its picture replaces what is under it.
    if (!view.clear || !view.drawsWorld ||
        !DrawWorldViewScaled(list, view, area.x, area.y, area.width, area.height)) {
        glViewport(area.x, area.y, area.width, area.height);
        // glClear ignores the viewport; without the scissor a clearing view would wipe the whole
        // screen.
        glScissor(area.x, area.y, area.width, area.height);
        glEnable(GL_SCISSOR_TEST);
        DrawWorld(list, view);
        glDisable(GL_SCISSOR_TEST);
    }
    // DrawUi works in whole-screen coordinates, whichever view it follows.
    glViewport(0, 0, list.screenSize.x, list.screenSize.y);
}

bool GlesRenderer::DrawWorldViewScaled(const DrawList& list, const DrawView& view, int x, int y,
                                       int width, int height) {
    const auto scaled = [this](int pixels) {
        // At least one pixel: a view 1 pixel wide at scale 0.25 would otherwise round to 0.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * worldScale_)));
    };
    const glm::ivec2 size{scaled(width), scaled(height)};
    const long long pixels = static_cast<long long>(size.x) * size.y;
    // At scale 0.5 a 1920 x 1080 view is 960 x 540, or 518,400 pixels, and keeps its samples. At
    // full scale it has 2,073,600, gets none, and is drawn directly.
    const int samples = pixels <= kMultisampledPixels ? worldSamples_ : 0;
    // A picture of the view's own size without samples would only be copied over.
    if ((size == glm::ivec2(width, height) && samples == 0) || !world_.Bind(size, samples)) {
        return false;
    }
    // The picture holds this view alone, so drawing starts at its corner and needs no scissor.
    glViewport(0, 0, size.x, size.y);
    DrawWorld(list, view);
    world_.Present(static_cast<unsigned>(frameBuffer_), {x, y}, {width, height});
    return true;
}

void GlesRenderer::DrawWorld(const DrawList& list, const DrawView& view) {
    if (view.clear) {
        const Color& clear = view.clearColor;
        // A clear bypasses blending, so the colour is premultiplied by hand: (1, 0.5, 0) at alpha
        // 0.5 is stored as (0.5, 0.25, 0, 0.5).
        glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (view.drawsWorld && WorldProgramsReady()) {
        // On for the world only; the UI is layered by draw order.
        glEnable(GL_DEPTH_TEST);
        DrawSolids(list, view);
        DrawEffects(view);
        glDisable(GL_DEPTH_TEST);
    }
}

void GlesRenderer::SetWorldScale(float scale) {
    // Zero, negative and NaN all fail the comparison and mean full resolution; 0.1 is raised to
    // 0.25 and 2 lowered to 1.
    worldScale_ = scale > 0.0f ? std::clamp(scale, kMinWorldScale, 1.0f) : 1.0f;
}

namespace {

// The program that owns these locations must be in use. The parameter is auto because LitUniforms
// is private to GlesRenderer and cannot be named here.
void SetLitUniforms(const auto& lit, const DrawList& list, const DrawView& view,
                    const glm::mat4& viewProjection, const glm::vec3& toLight) {
    const DrawLighting& light = list.lighting;
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lit.eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(lit.toLight, 1, glm::value_ptr(toLight));
    SetColor(lit.lightColor, light.lightColor);
    SetColor(lit.skyColor, light.skyColor);
    SetColor(lit.groundColor, light.groundColor);
    glUniform1f(lit.rimStrength, light.rimStrength);
}

}  // namespace

// Opaque meshes and rigs first, so whatever is see-through blends over all of them.
void GlesRenderer::DrawSolids(const DrawList& list, const DrawView& view) {
    if (meshes_.instanceCount() == 0 && rigs_.rigCount() == 0) {
        return;
    }
    const glm::mat4 viewProjection = view.projection * view.view;
    // The shader gets a unit vector pointing against the light's direction: (0, -2, 0) becomes (0,
    // 1, 0). A direction of almost no length counts as light from straight above, which avoids
    // dividing by zero.
    const float lightLength = glm::length(list.lighting.direction);
    const glm::vec3 toLight =
        lightLength > 1e-6f ? -list.lighting.direction / lightLength : glm::vec3(0.0f, 1.0f, 0.0f);
    glUseProgram(meshProgram_.id());
    SetLitUniforms(uniforms_.mesh, list, view, viewProjection, toLight);
    glUseProgram(rigProgram_.id());
    SetLitUniforms(uniforms_.rig, list, view, viewProjection, toLight);
    // Within a pass meshes come before rigs, so see-through rigs blend over see-through meshes
    // whatever their distance.
    for (const MeshPass pass : {MeshPass::Opaque, MeshPass::SeeThrough}) {
        glUseProgram(meshProgram_.id());
        stats_.meshDraws += meshes_.Draw(pass);
        glUseProgram(rigProgram_.id());
        stats_.rigDraws += rigs_.Draw(pass);
    }
    errors_.CheckInFrame("drawing meshes");
}

void GlesRenderer::DrawEffects(const DrawView& view) {
    if (effects_.quadCount() == 0) {
        return;
    }
    const glm::mat4 viewProjection = view.projection * view.view;
    // glm indexes by column first, so these read the first two rows of the view's rotation, which
    // are the camera's right and up in world space. An identity view gives (1, 0, 0) and (0, 1,
    // 0).
    const glm::vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
    const glm::vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
    glUseProgram(effectProgram_.id());
    glUniformMatrix4fv(uniforms_.effectViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniforms_.effectCameraRight, 1, glm::value_ptr(right));
    glUniform3fv(uniforms_.effectCameraUp, 1, glm::value_ptr(up));
    glUniform3fv(uniforms_.effectEye, 1, glm::value_ptr(view.eye));
    // Depth is still tested, so solids hide effects, but effects do not hide one another. Writes
    // must come back on afterwards, or the next view's depth clear would do nothing.
    glDepthMask(GL_FALSE);
    glBindVertexArray(effectArray_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(effects_.quadCount() * 6), GL_UNSIGNED_INT,
                   nullptr);
    ++stats_.effectDraws;
    glDepthMask(GL_TRUE);
    errors_.CheckInFrame("drawing particles and trails");
}

void GlesRenderer::DrawUi(const DrawList& list, std::size_t pass) {
    const auto& batches = ui_.batches();
    // Finds the pass's first batch; the loop below stops at the first batch of another pass, so
    // the batches of one pass must lie next to each other.
    auto batch = std::find_if(batches.begin(), batches.end(),
                              [pass](const UiBatch& b) { return b.pass == pass; });
    if (batch == batches.end()) {
        return;
    }
    glUseProgram(uiProgram_.id());
    glUniform2f(uniforms_.uiScreenSize, static_cast<float>(list.screenSize.x),
                static_cast<float>(list.screenSize.y));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontReady_ ? font_.texture() : blankTexture_);
    // Unit 0 stays active, so the binds in the loop change the picture and leave the font alone.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiArray_);
    for (; batch != batches.end() && batch->pass == pass; ++batch) {
        glBindTexture(GL_TEXTURE_2D,
                      batch->page >= 0 ? atlas_.PageTexture(batch->page) : blankTexture_);
        // Six indices a quad, then four bytes an index: a batch starting at quad 10 starts at
        // index 60, byte 240.
        const std::size_t firstIndex = batch->firstQuad * 6;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch->quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
        ++stats_.uiBatches;
    }
    errors_.CheckInFrame("drawing the UI");
}

}  // namespace engine
