// The GLES 3 renderer on an offscreen context at phone size, for a menu screen and for gameplay:
// its draw calls and heap allocations once the frame is steady, and two CPU times.
//  - BM_Submit*: the whole Submit. Mesa's software driver shades and bins the vertices on the
//    calling thread inside the draw calls, so most of this is the driver's; the rasteriser's
//    own time (waiting for the frame) is reported apart, as gpu_ms.
//  - BM_Batch*: our part alone, turning the draw list into vertices, batches and instances.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/platform/egl/PngWriter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/gles/EffectBatcher.h"
#include "engine/render/gles/GlErrorLog.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/MeshDrawer.h"
#include "engine/render/gles/RigDrawer.h"
#include "engine/render/gles/SpriteAtlas.h"
#include "engine/render/gles/UiBatcher.h"
#include "engine/resources/Sprite.h"

namespace {

using namespace engine;

// Sizes the offscreen context, the default clip of a quad, the viewport and both lists'
// screenSize, so these agree. The positions below and the camera's aspect ratio are literals for
// 1080 by 1920 and do not follow a change made here.
constexpr glm::ivec2 kScreen{1080, 1920};

// Turns the minimum corner and a size into a min/max rectangle. The clip defaults to the whole
// screen; elements inside a scrolled area must replace it.
UIElement Quad(float x, float y, float width, float height, const Color& color) {
    UIElement element;
    element.rect = {{x, y}, {x + width, y + height}};
    element.clip = {{0.0f, 0.0f}, glm::vec2(kScreen)};
    element.color = color;
    return element;
}

// A square picture of one colour, as a PNG.
std::shared_ptr<Sprite> MakeSprite(const std::string& path, int size, std::uint8_t shade) {
    FramePixels picture;
    picture.width = size;
    picture.height = size;
    picture.rgba.resize(static_cast<std::size_t>(size * size) * 4);
    // Four bytes to a pixel. Only the first varies with the shade, and the last is always 255, so
    // each picture is opaque.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = shade;
        picture.rgba[i + 1] = 160;
        picture.rgba[i + 2] = 220;
        picture.rgba[i + 3] = 255;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->name = path;
    sprite->width = size;
    sprite->height = size;
    // The sprite keeps the encoded PNG and not the pixels, so decoding is left to whoever first
    // uses it; the warm-up frames absorb that cost.
    EncodePng(picture, true, sprite->fileBytes);
    return sprite;
}

// A box of 24 vertices and 12 triangles, each face with its own normal.
Mesh MakeBox(glm::vec3 size, glm::vec4 color) {
    Mesh mesh;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& normal : normals) {
        // Any axis across the normal will do: x for the top and bottom faces, y for the other
        // four. With v as normal cross u, u cross v gives the normal back, so the corners below
        // run counter-clockwise seen from outside on all six faces.
        const glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(normal, u);
        // Read before the face's corners are pushed, so it is the index of the first of them: the
        // second face starts at 4 and gets 4, 5, 6, 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const glm::vec2 c :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            // The sum is a corner of a cube from -1 to 1; scaling by half the size centres the box
            // on the origin. The ground, 0.2 high, therefore reaches from -0.1 to 0.1 before it is
            // placed.
            mesh.vertices.push_back({(normal + u * c.x + v * c.y) * size * 0.5f, normal, color});
        }
        for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
            mesh.indices.push_back(first + index);
        }
    }
    return mesh;
}

// What both screens share: a context, a renderer, pictures and a font atlas.
class Stage {
public:
    // Without a context the renderer stays null and ready() reports it. The pictures and font are
    // made regardless, so a draw list can be built from a stage before anyone checks ready().
    Stage() {
        log_.SetEcho(false);
        context_ = OffscreenContext::Create(kScreen, log_);
        if (context_ != nullptr) {
            renderer_ = GlesRenderer::Create(log_);
        }
        for (int i = 0; i < 12; ++i) {
            sprites_.push_back(MakeSprite("Thumbnails/" + std::to_string(i), 128,
                                          static_cast<std::uint8_t>(i * 20)));
        }
        // One byte for each pixel of a 512 by 512 atlas, filled with a repeating pattern instead
        // of real letters; font() must describe the same dimensions.
        fontPixels_.assign(512 * 512, 0);
        for (std::size_t i = 0; i < fontPixels_.size(); ++i) {
            fontPixels_[i] = static_cast<std::uint8_t>((i * 7) % 256);
        }
    }

    bool ready() const { return renderer_ != nullptr; }
    GlesRenderer& renderer() { return *renderer_; }
    // Wraps past the twelfth picture: sprite(12) is sprite(0) again. The pointer is borrowed, so a
    // draw list holding it must not outlive the stage.
    const Sprite* sprite(std::size_t i) const { return sprites_[i % sprites_.size()].get(); }
    // Hands out a pointer into fontPixels_, which must therefore not be resized while a draw list
    // uses the view.
    FontAtlasView font() const { return {fontPixels_.data(), 512, 512, 1, true, 8.0f, 48.0f}; }

    // Adds `count` glyphs in lines across the screen, starting at height `y`.
    void AddText(std::vector<UIElement>& ui, int count, float y) const {
        // Forty glyphs to a line, by integer division: 600 glyphs from height 1860 make 15 lines,
        // the last at 1860 - 14 * 56 = 1076.
        for (int i = 0; i < count; ++i) {
            UIElement glyph = Quad(60.0f + static_cast<float>(i % 40) * 24.0f,
                                   y - static_cast<float>(i / 40) * 56.0f, 22.0f, 40.0f,
                                   {0.2f, 0.15f, 0.1f, 1.0f});
            glyph.kind = UIElement::Kind::Glyph;
            // Cycles through sixteen equal columns of one strip of the atlas, so glyph 17 starts
            // at 1/16, like glyph 1.
            const float u = static_cast<float>(i % 16) / 16.0f;
            glyph.uv = {u, 0.5f, u + 1.0f / 16.0f, 0.6f};
            ui.push_back(glyph);
        }
    }

private:
    // Members are destroyed in reverse order, and this one matters: the renderer goes while its
    // context still exists, and the log they were both created with goes after them.
    Log log_;
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::vector<std::uint8_t> fontPixels_;
};

// A list of tricks: a background, 28 rows of panel, thumbnail, badge and progress bar (with
// their tracks), some buttons and rings; about 150 quads and 600 glyphs.
DrawList MenuList(const Stage& stage) {
    DrawList list;
    list.screenSize = kScreen;
    list.fontAtlas = stage.font();
    std::vector<UIElement> ui;
    ui.push_back(Quad(0, 0, 1080, 1920, {0.96f, 0.92f, 0.84f, 1.0f}));
    for (int row = 0; row < 28; ++row) {
        // Rows step down by 64, from 1700 to -28. The clip set below starts at 200, so row 24,
        // spanning 164 to 224, is cut, and rows 25 to 27 lie wholly outside it.
        const float y = 1700.0f - static_cast<float>(row) * 64.0f;
        UIElement panel = Quad(40, y, 1000, 60, Color::White());
        panel.sprite = stage.sprite(0);
        panel.slice = {16, 16, 16, 16};
        panel.clip = {{40.0f, 200.0f}, {1040.0f, 1760.0f}};
        UIElement thumbnail = Quad(56, y + 4, 52, 52, Color::White());
        // Offset by one so that the first thumbnails differ from the panels' picture. The index
        // wraps: row 11 gets picture 0, row 27 picture 4.
        thumbnail.sprite = stage.sprite(static_cast<std::size_t>(row) + 1);
        thumbnail.clip = panel.clip;
        UIElement badge = Quad(960, y + 12, 36, 36, {0.9f, 0.5f, 0.2f, 1.0f});
        // Half the side of 36, which makes the badge a circle.
        badge.cornerRadius = 18.0f;
        badge.clip = panel.clip;
        UIElement bar = Quad(700, y + 20, 220, 20, {0.3f, 0.7f, 0.4f, 1.0f});
        bar.fill = FillMode::Horizontal;
        // Runs from 0.30 in the first row to 0.84 in the last, so no bar is either empty or full.
        bar.fillAmount = 0.3f + 0.02f * static_cast<float>(row);
        bar.clip = panel.clip;
        ui.insert(ui.end(), {panel, thumbnail, badge, bar});
    }
    for (int i = 0; i < 20; ++i) {
        UIElement button =
            Quad(40.0f + static_cast<float>(i % 5) * 200.0f,
                 40.0f + static_cast<float>(i / 5) * 40.0f, 180, 32, {0.16f, 0.45f, 0.5f, 1.0f});
        button.cornerRadius = 12.0f;
        // Every fourth button, five of the twenty, is a partial radial fill that also has rounded
        // corners.
        if (i % 4 == 0) {
            button.fill = FillMode::Radial;
            button.fillAmount = 0.6f;
        }
        ui.push_back(button);
    }
    stage.AddText(ui, 600, 1860.0f);
    CanvasLayer canvas;
    // The count has to be read before the move on the next line, which leaves ui without its
    // elements.
    canvas.count = ui.size();
    list.ui = std::move(ui);
    list.canvases.push_back(canvas);
    return list;
}

// The ring at play: ground, fence posts, horse and rider of a dozen boxes, sparks, dust and a
// trail; over it the balance meter, the score and a line of text.
struct GameplayFrame {
    // The list points into these three vectors. They must not grow once it is built, and a copied
    // frame's list would still point at the original's data, which is why the frame is filled in
    // place.
    std::vector<Mesh> meshes;
    std::vector<DrawParticle> particles;
    std::vector<DrawTrailPoint> trail;
    DrawList list;
};

// Expects an empty frame: the indices 0, 1 and 2 onwards below count from the start of its mesh
// vector. All meshes are added before the first is placed, since growing the vector would move
// those already pointed at.
void BuildGameplay(const Stage& stage, GameplayFrame& frame) {
    frame.meshes.push_back(MakeBox({12, 0.2f, 12}, {0.55f, 0.45f, 0.3f, 1}));
    frame.meshes.push_back(MakeBox({0.15f, 0.8f, 0.15f}, {0.95f, 0.95f, 0.92f, 1}));
    for (int i = 0; i < 12; ++i) {
        // Each box has its own width, 0.30 to 0.85, and its own colour, so these are twelve
        // separate meshes and not instances of one.
        frame.meshes.push_back(MakeBox({0.3f + 0.05f * static_cast<float>(i), 0.4f, 0.3f},
                                       {0.45f, 0.3f, 0.2f + 0.03f * static_cast<float>(i), 1}));
    }
    DrawList& list = frame.list;
    list.screenSize = kScreen;
    list.fontAtlas = stage.font();
    DrawView view;
    view.eye = {0.0f, 5.5f, 12.5f};
    view.view = glm::lookAt(view.eye, glm::vec3(0.0f, 0.8f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    view.projection = glm::perspective(glm::radians(45.0f), 1080.0f / 1920.0f, 0.1f, 100.0f);
    view.viewport = {{0.0f, 0.0f}, glm::vec2(kScreen)};
    list.views.push_back(view);
    // Keeps the mesh's address, so it must be given an element of frame.meshes and not a
    // temporary.
    const auto place = [&](const Mesh& mesh, glm::vec3 at) {
        MeshInstance instance;
        instance.mesh = &mesh;
        instance.world = glm::translate(glm::mat4(1.0f), at);
        list.meshes.push_back(instance);
    };
    // Lowered by half its thickness, so its top lies at height 0.
    place(frame.meshes[0], {0, -0.1f, 0});
    for (int i = 0; i < 24; ++i) {
        // About a twenty-fourth of a full turn, which closes the circle with 24 posts. They share
        // one mesh, and a centre at 0.4, half their height, stands them on the ground.
        const float angle = static_cast<float>(i) * 0.2618f;
        place(frame.meshes[1], {std::cos(angle) * 4.5f, 0.4f, std::sin(angle) * 4.5f});
    }
    for (std::size_t i = 2; i < frame.meshes.size(); ++i) {
        place(frame.meshes[i], {0.0f, 0.5f + 0.2f * static_cast<float>(i), 0.0f});
    }
    for (int i = 0; i < 80; ++i) {
        const float angle = static_cast<float>(i) * 2.4f;
        frame.particles.push_back(
            {{std::cos(angle), 2.0f + 0.01f * static_cast<float>(i), std::sin(angle)},
             0.15f,
             {1.0f, 0.5f, 0.1f, 0.8f},
             angle});
    }
    for (int i = 0; i < 40; ++i) {
        // Forty points 0.08 radians apart reach 3.12, almost half a circle of radius 3.
        const float angle = static_cast<float>(i) * 0.08f;
        frame.trail.push_back({{std::cos(angle) * 3.0f, 0.9f, std::sin(angle) * 3.0f},
                               0.3f,
                               {0.4f, 0.9f, 1.0f, 0.7f}});
    }
    // The two groups split the 80 particles, 50 and then 30 from offset 50, so these numbers must
    // change together with the loop above. The pointers are taken only now that the vectors have
    // stopped growing.
    list.particles.push_back({frame.particles.data(), 50, true, nullptr});
    list.particles.push_back({frame.particles.data() + 50, 30, false, nullptr});
    list.trails.push_back({frame.trail.data(), frame.trail.size(), true, nullptr});

    std::vector<UIElement> ui;
    UIElement meter = Quad(140, 1600, 800, 96, {0.1f, 0.1f, 0.12f, 0.55f});
    meter.cornerRadius = 48.0f;
    UIElement safe = Quad(420, 1616, 240, 64, {0.3f, 0.8f, 0.4f, 0.9f});
    safe.cornerRadius = 32.0f;
    UIElement needle = Quad(600, 1576, 20, 144, Color::White());
    UIElement ring = Quad(880, 80, 160, 160, {0.93f, 0.45f, 0.2f, 1.0f});
    ring.fill = FillMode::Radial;
    ring.fillAmount = 0.4f;
    ring.cornerRadius = 80.0f;
    ui.insert(ui.end(), {meter, safe, needle, ring});
    for (int i = 0; i < 6; ++i) {
        UIElement icon = Quad(60.0f + static_cast<float>(i) * 110.0f, 80, 96, 96, Color::White());
        icon.sprite = stage.sprite(static_cast<std::size_t>(i));
        ui.push_back(icon);
    }
    stage.AddText(ui, 80, 1800.0f);
    CanvasLayer canvas;
    // The index of the one view added above.
    canvas.view = 0;
    canvas.count = ui.size();
    list.ui = std::move(ui);
    list.canvases.push_back(canvas);
}

// Times Submit alone; glFinish after it lets the rasteriser catch up outside the timing.
void MeasureSubmit(benchmark::State& state, Stage& stage, const DrawList& list) {
    if (!stage.ready()) {
        state.SkipWithError("no offscreen GLES 3 context on this machine");
        return;
    }
    GlesRenderer& renderer = stage.renderer();
    // Warming up keeps one-off work out of both the times and the allocation count. Each glFinish
    // also stops leftover work from running into the first timed frame.
    for (int i = 0; i < 5; ++i) {
        renderer.Submit(list);  // first frames: pictures decoded, buffers grown, meshes uploaded
        glFinish();
    }
    // The counter covers the whole program, so the difference includes what the driver allocates
    // during the loop, glFinish included.
    const std::size_t allocationsBefore = bench::AllocationCount();
    double finishSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Submit(list);
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();
        const auto finished = std::chrono::steady_clock::now();
        // Only the span of Submit is reported, which takes effect because the benchmarks are
        // registered with UseManualTime. The wait in glFinish is summed separately.
        state.SetIterationTime(std::chrono::duration<double>(submitted - start).count());
        finishSeconds += std::chrono::duration<double>(finished - submitted).count();
        ++frames;
    }
    const std::size_t allocations = bench::AllocationCount() - allocationsBefore;
    // Stays 0 if no frame ran, so the averages avoid a division by zero.
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    // Describes the last Submit only, which stands for all of them because the same list is sent
    // each time.
    const GlesFrameStats& stats = renderer.lastFrame();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["ui_quads"] = static_cast<double>(stats.uiQuads);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) * perFrame;
    // Average wait in milliseconds: 0.5 seconds over 100 frames gives 5.
    state.counters["gpu_ms"] = finishSeconds * perFrame * 1000.0;
}

// The stage is declared before the list so that it is destroyed after it; the list borrows its
// sprites and font pixels.
void BM_SubmitMenu(benchmark::State& state) {
    Stage stage;
    const DrawList list = MenuList(stage);
    MeasureSubmit(state, stage, list);
}
BENCHMARK(BM_SubmitMenu)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SubmitGameplay(benchmark::State& state) {
    Stage stage;
    GameplayFrame frame;
    BuildGameplay(stage, frame);
    MeasureSubmit(state, stage, frame.list);
}
BENCHMARK(BM_SubmitGameplay)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The renderer's own work for one frame, without drawing: what a real GPU's driver would not
// take off our hands.
void MeasureBatching(benchmark::State& state, Stage& stage, const DrawList& list) {
    if (!stage.ready()) {
        state.SkipWithError("no offscreen GLES 3 context on this machine");
        return;
    }
    Log log;
    log.SetEcho(false);
    // A set of batching objects separate from the stage's renderer. Later ones hold on to earlier
    // ones, the UI batcher to the atlas and both drawers to the mesh cache, so the order of
    // declaration must stay.
    GlErrorLog errors(log);
    SpriteAtlas atlas(errors);
    UiBatcher ui(atlas, errors);
    EffectBatcher effects(errors);
    GpuMeshCache meshCache(errors);
    MeshDrawer meshes(meshCache);
    RigDrawer rigs(errors, meshCache);
    const auto batch = [&] {
        ui.Build(list, true);
        effects.Build(list);
        meshes.Prepare(list);
        rigs.Prepare(list);
    };
    // Lets the buffers and caches fill first, so that the loop measures a steady frame.
    for (int i = 0; i < 5; ++i) {
        batch();
    }
    const std::size_t allocationsBefore = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        batch();
        // Makes the vertices count as used, so the compiler cannot drop the work that produced
        // them.
        benchmark::DoNotOptimize(ui.vertices().data());
        ++frames;
    }
    const std::size_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["ui_batches"] = static_cast<double>(ui.batches().size());
}

void BM_BatchMenu(benchmark::State& state) {
    Stage stage;
    const DrawList list = MenuList(stage);
    MeasureBatching(state, stage, list);
}
// Uses the library's own timing, unlike the Submit benchmarks: the loop body is just the work to
// be measured, so no manual time is set.
BENCHMARK(BM_BatchMenu)->Unit(benchmark::kMicrosecond);

void BM_BatchGameplay(benchmark::State& state) {
    Stage stage;
    GameplayFrame frame;
    BuildGameplay(stage, frame);
    MeasureBatching(state, stage, frame.list);
}
BENCHMARK(BM_BatchGameplay)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above; a binary can hold only one.
BENCHMARK_MAIN();
