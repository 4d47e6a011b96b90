// Every screen of the real main scene drawn at phone size on an offscreen context: draw calls
// per frame, the CPU time of laying the UI out and extracting the draw list, the CPU time of
// submitting it to the GLES 3 renderer, and heap allocations per steady frame in both. The
// rasteriser's own time (software GL here) is reported apart as gpu_ms, waited for outside the
// measured span. batch_us is the renderer's own share of submit_us: its batching of the same
// list (UI quads, particles and trails, mesh instances, rig parts) without the GL calls; the
// rest of submit_us is the GL driver's. submit_cpu_us is submit_us as this thread's CPU time,
// steadier than the clock on a busy machine.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/DrawExtract.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles/EffectBatcher.h"
#include "engine/render/gles/GlErrorLog.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/render/gles/GpuMeshCache.h"
#include "engine/render/gles/MeshDrawer.h"
#include "engine/render/gles/RigDrawer.h"
#include "engine/render/gles/SpriteAtlas.h"
#include "engine/render/gles/UiBatcher.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UILayout.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/screens/AllTricksStatusScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace {

using namespace Trickfield;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The main scene on the headless platform, drawn by hand so each step can be timed.
class DrawnGame {
public:
    DrawnGame() {
        context_ = engine::OffscreenContext::Create({kWidth, kHeight}, log_);
        if (context_ == nullptr) {
            return;
        }
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        platform->next().screenWidth = kWidth;
        platform->next().screenHeight = kHeight;
        engine::EngineConfig config;
        config.echoLog = false;
        config.seed = 1;
        config.dataFolder = std::filesystem::temp_directory_path() / "hoofstride-bench-screens";
        std::filesystem::remove_all(config.dataFolder);
        engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
        renderer_ = engine::GlesRenderer::Create(engine_->log());
        SwipeController::expectedInput = InputAction::none;
        RegisterGameScenes(engine_->sceneLoader());
        engine_->sceneLoader().BuildNow(engine_->scene(), kMainSceneName);
        engine_->settings().SetInt("HomeTutorial", 1);
        Step(3);
    }

    ~DrawnGame() {
        renderer_.reset();
        engine_.reset();
        SwipeController::expectedInput = InputAction::none;
    }

    bool ready() const { return renderer_ != nullptr; }
    engine::Engine& engine() { return *engine_; }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->Step(1.0 / 60.0);
        }
    }

    void Extract() {
        engine::UILayout& layout = engine_->Service<engine::UILayout>();
        layout.Compute(engine_->scene(), {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        extract_.Run(engine_->scene(), layout, list_);
    }
    void Submit() { renderer_->Submit(list_); }
    int drawCalls() const { return renderer_->lastFrame().drawCalls; }
    const engine::DrawList& list() const { return list_; }

private:
    engine::Log log_;
    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    engine::DrawExtract extract_;
    engine::DrawList list_;
};

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

// This thread's CPU time, in seconds: what the frame cost us and the driver's work on our thread,
// without the time other programs on a busy machine took the core.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What the renderer itself does with a draw list before it calls GL to draw.
class Batching {
public:
    Batching()
        : errors_(log_),
          atlas_(errors_),
          ui_(atlas_, errors_),
          effects_(errors_),
          meshCache_(errors_),
          meshes_(meshCache_),
          rigs_(errors_, meshCache_) {
        log_.SetEcho(false);
    }

    void Run(const engine::DrawList& list) {
        ui_.Build(list, true);
        effects_.Build(list);
        meshes_.Prepare(list);
        rigs_.Prepare(list);
        benchmark::DoNotOptimize(ui_.vertices().data());
    }

private:
    engine::Log log_;
    engine::GlErrorLog errors_;
    engine::SpriteAtlas atlas_;
    engine::UiBatcher ui_;
    engine::EffectBatcher effects_;
    engine::GpuMeshCache meshCache_;
    engine::MeshDrawer meshes_;
    engine::RigDrawer rigs_;
};

// The batching of the frame's list alone, per frame, in seconds.
double BatchingTime(const engine::DrawList& list) {
    Batching batching;
    for (int warm = 0; warm < 5; ++warm) {
        batching.Run(list);
    }
    constexpr int kFrames = 200;
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        batching.Run(list);
    }
    return Seconds(Clock::now() - start) / kFrames;
}

void MeasureScreen(benchmark::State& state, const std::function<void(DrawnGame&)>& show) {
    DrawnGame game;
    if (!game.ready()) {
        state.SkipWithError("no offscreen GLES 3 context on this machine");
        return;
    }
    show(game);
    game.Step(30);
    for (int warm = 0; warm < 3; ++warm) {
        game.Extract();
        game.Submit();
        glFinish();
    }
    double extract = 0.0;
    double submit = 0.0;
    double gpu = 0.0;
    double submitThread = 0.0;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.Step(1);
        const std::size_t before = bench::AllocationCount();
        const auto t0 = Clock::now();
        game.Extract();
        const auto t1 = Clock::now();
        const double c1 = ThreadSeconds();
        game.Submit();
        submitThread += ThreadSeconds() - c1;
        const auto t2 = Clock::now();
        allocations += bench::AllocationCount() - before;
        glFinish();
        const auto t3 = Clock::now();
        extract += Seconds(t1 - t0);
        submit += Seconds(t2 - t1);
        gpu += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t2 - t0));
        ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["draw_calls"] = game.drawCalls();
    state.counters["extract_us"] = extract / n * 1e6;
    state.counters["submit_us"] = submit / n * 1e6;
    state.counters["submit_cpu_us"] = submitThread / n * 1e6;
    state.counters["batch_us"] = BatchingTime(game.list()) * 1e6;
    state.counters["gpu_ms"] = gpu / n * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}

template <typename Screen>
void Show(DrawnGame&) {
    ScreenFactory::Instance()->Activate<Screen>();
}

void BM_Home(benchmark::State& state) {
    MeasureScreen(state, Show<HomeScreen>);
}
void BM_PracticeList(benchmark::State& state) {
    MeasureScreen(state, Show<PracticeTricksScreen>);
}
void BM_RoutineBuilder(benchmark::State& state) {
    MeasureScreen(state, Show<RoutienScreen>);
}
void BM_Progress(benchmark::State& state) {
    MeasureScreen(state, Show<AllTricksStatusScreen>);
}
void BM_Settings(benchmark::State& state) {
    MeasureScreen(state, Show<SettingsScreen>);
}
void BM_Result(benchmark::State& state) {
    MeasureScreen(state, Show<ResultScreen>);
}
void BM_Gameplay(benchmark::State& state) {
    MeasureScreen(state, [](DrawnGame& game) {
        ScreenFactory::Instance()->Activate<GamePlayScreen>()->PracticeTrick(TrickType::Arabesque);
        game.Step(2);
    });
}

}  // namespace

BENCHMARK(BM_Home)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PracticeList)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutineBuilder)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Progress)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Settings)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Result)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gameplay)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
