#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "MeasureFrames.h"
#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"

namespace {

using Trickfield::InputAction;
using Trickfield::SwipeController;

// The recognizer's scene on a phone-sized headless screen: a game manager, a camera, the trail
// effect and, unless left out for the baseline, the recognizer itself.
struct Rig {
    explicit Rig(bool withRecognizer) {
        engine::EngineConfig config;
        config.echoLog = false;
        config.dataFolder = std::filesystem::temp_directory_path() / "hoofstride-bench-input";
        auto headless = std::make_unique<engine::HeadlessPlatform>();
        platform = headless.get();
        engine = std::make_unique<engine::Engine>(config, std::move(headless));
        driver = std::make_unique<engine::GestureDriver>(*engine, *platform);
        driver->SetScreen(1080, 1920, 440.0f);

        engine::Scene& scene = engine->scene();
        scene.CreateObject("GameManager").AddComponent<Trickfield::GameManager>();
        auto& camera = scene.CreateObject("maincam").AddComponent<engine::Camera>();
        auto& trail = scene.CreateObject("swipeParticleEffect");
        if (withRecognizer) {
            swipe = &scene.CreateObject("SwipeController").AddComponent<SwipeController>();
            swipe->swipeParticleEffect = &trail;
            swipe->maincam = &camera;
        }
        driver->Steps(10);
    }

    ~Rig() { SwipeController::expectedInput = InputAction::none; }

    engine::HeadlessPlatform* platform = nullptr;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GestureDriver> driver;
    SwipeController* swipe = nullptr;
};

// A loop the finger keeps tracing, one sample per frame.
std::vector<glm::vec2> Loop(float radius, float pixelsPerFrame) {
    const int samples =
        static_cast<int>(2.0f * std::numbers::pi_v<float> * radius / pixelsPerFrame);
    std::vector<glm::vec2> loop;
    for (int k = 0; k < samples; ++k) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(samples);
        loop.push_back(glm::vec2(540.0f, 960.0f) +
                       radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return loop;
}

void Trace(benchmark::State& state, Rig& rig, const std::vector<glm::vec2>& loop) {
    const int finger = rig.driver->Down(loop.front());
    rig.driver->Step();
    std::size_t next = 1;
    for (int i = 0; i < 120; ++i) {  // warm up: capacities settle
        rig.driver->MoveTo(finger, loop[next]);
        next = (next + 1) % loop.size();
        rig.driver->Step();
    }

    bench::MeasureFrames(state, [&] {
        rig.driver->MoveTo(finger, loop[next]);
        next = (next + 1) % loop.size();
        rig.driver->Step();
    });
}

// The same finger and scene without the recognizer: what the rest of the frame costs.
void BM_FrameWithoutRecognizer(benchmark::State& state) {
    Rig rig(false);
    Trace(state, rig, Loop(30.0f, 8.0f));
}
BENCHMARK(BM_FrameWithoutRecognizer);

// A finger wandering within 30 pixels of where it went down: tracked every frame, never past a
// threshold, so the swipe tracker does all its comparisons and reports nothing.
void BM_SwipeTracking(benchmark::State& state) {
    Rig rig(true);
    SwipeController::expectedInput = InputAction::swipeUp;
    Trace(state, rig, Loop(30.0f, 8.0f));
}
BENCHMARK(BM_SwipeTracking);

// A finger circling (radius 300, 25 pixels a frame): a sample every frame and the whole stroke
// judged again each frame until a circle closes. Nobody listens, so completed circles are not
// reported (a report writes a log line).
void BM_CircleSampling(benchmark::State& state) {
    Rig rig(true);
    SwipeController::expectedInput = InputAction::swipeCircle;
    Trace(state, rig, Loop(300.0f, 25.0f));
    // The finger never lifts, so this counts every circle closed, warm-up included.
    state.counters["circles_closed"] = benchmark::Counter(rig.swipe->gestureCount);
    state.counters["frames_per_circle"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / std::max(1, rig.swipe->gestureCount));
}
BENCHMARK(BM_CircleSampling);

}  // namespace

BENCHMARK_MAIN();
