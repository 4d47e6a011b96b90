#include <memory>

#include <benchmark/benchmark.h>

#include "MeasureFrames.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// A component with a little per-frame work, like most of the game's behaviours.
struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += static_cast<float>(time().deltaTime()) * 90.0f; }
};

engine::Routine WaitForever(int& wakes) {
    for (;;) {
        co_await engine::WaitSeconds(1000.0);
        ++wakes;
    }
}

engine::Routine EveryFrame(int& ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++ticks;
    }
}

// 1,000 components on 100 objects; 100 routines, half waiting on a long timer and half resuming
// every frame.
void BM_FrameLoop(benchmark::State& state) {
    engine::EngineConfig config;
    config.echoLog = false;
    config.dataFolder = std::filesystem::temp_directory_path() / "hoofstride-bench";
    engine::Engine eng(config, std::make_unique<engine::HeadlessPlatform>());
    int wakes = 0;
    int ticks = 0;
    for (int o = 0; o < 100; ++o) {
        auto& object = eng.scene().CreateObject("object");
        for (int c = 0; c < 10; ++c) {
            object.AddComponent<Spinner>();
        }
        auto& host = *object.GetComponent<Spinner>();
        host.StartRoutine(o % 2 == 0 ? WaitForever(wakes) : EveryFrame(ticks));
    }
    for (int i = 0; i < 10; ++i) {
        eng.Step(1.0 / 60.0);  // warm up: Start calls, first resumptions
    }

    bench::MeasureFrames(state, [&] { eng.Step(1.0 / 60.0); });
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
