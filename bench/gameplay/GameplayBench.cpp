// The gameplay on the headless main scene: the cost of one frame of a performance while the
// rider balances, and how fast a whole five-trick routine can be simulated.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MainSceneRing.h"
#include "MeasureFrames.h"
#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/ui/panel/ScreenFactory.h"

namespace {

using namespace Trickfield;

constexpr int kWidth = bench::MainSceneRing::kWidth;
constexpr int kHeight = bench::MainSceneRing::kHeight;

// The main scene on the headless platform, with a player who gives every awaited input and
// holds the balance meter near its centre.
class Ring : public bench::MainSceneRing {
public:
    Ring() : MainSceneRing("hoofstride-bench-gameplay", false) {}

    void Perform(const std::vector<TrickType>& tricks) {
        ScreenFactory::Instance()->Activate<GamePlayScreen>()->PerformTrick(
            tricks, GameState::PerformingTrick);
    }

    // One frame of the player: the awaited gesture if one is awaited, else a tilt against the
    // lean. Gestures take several frames.
    void Play() {
        const InputAction expected = SwipeController::expectedInput;
        if (expected == InputAction::none) {
            BalancedFrame();
            return;
        }
        const glm::vec2 centre{kWidth * 0.5f, kHeight * 0.5f};
        switch (expected) {
            case InputAction::swipeCircle:
                driver().Circle(centre, 300.0f, engine::Turn::Clockwise, 2500.0f);
                break;
            case InputAction::tap:
                driver().Tap(centre);
                break;
            case InputAction::swipeUp:
                driver().Swipe(centre - glm::vec2(0, 250), centre + glm::vec2(0, 250), 3000.0f);
                break;
            case InputAction::swipeDown:
                driver().Swipe(centre + glm::vec2(0, 250), centre - glm::vec2(0, 250), 3000.0f);
                break;
            case InputAction::swipeLeft:
                driver().Swipe(centre + glm::vec2(250, 0), centre - glm::vec2(250, 0), 3000.0f);
                break;
            case InputAction::swipeRight:
                driver().Swipe(centre - glm::vec2(250, 0), centre + glm::vec2(250, 0), 3000.0f);
                break;
            case InputAction::swipeUpRight:
                driver().Swipe(centre - glm::vec2(250, 250), centre + glm::vec2(250, 250), 3000.0f);
                break;
            default:
                throw std::logic_error("the benchmark cannot give this input");
        }
    }

    template <typename Predicate>
    void PlayUntil(Predicate done, double seconds) {
        const double end = engine().time().unscaledTime() + seconds;
        while (!done()) {
            if (engine().time().unscaledTime() >= end) {
                throw std::runtime_error("the gameplay did not get there in time");
            }
            Play();
        }
    }
};

// Sitting, stand-up, sitting, standing, standing: every change of posture, and balancing on the
// last three.
const std::vector<TrickType> kRoutine = {TrickType::Ombry_No_Hand, TrickType::Stand_Up,
                                         TrickType::Side_Hang_and_Wave, TrickType::Arabesque,
                                         TrickType::Standing_Spin};

// One frame while the standing rider balances and the horse circles, waiting for the first
// input of the Arabesque (the frames between a trick's events: the steady state).
void BM_PerformanceBalancingFrame(benchmark::State& state) {
    Ring ring;
    ring.Perform({TrickType::Stand_Up, TrickType::Arabesque});
    // Through the stand-up trick into the Arabesque's first input wait, just after it opens.
    ring.PlayUntil(
        [&] {
            return ring.screen().trickCount == 1 && ring.screen().isBalancingMode() &&
                   SwipeController::expectedInput == InputAction::swipeUp;
        },
        60.0);
    for (int i = 0; i < 5; ++i) {
        ring.BalancedFrame();  // the meter's grace time and first-frame look-ups
    }
    bench::MeasureFrames(state, [&] { ring.BalancedFrame(); });
    if (ring.screen().isFailToPerform) {
        state.SkipWithError("the run failed while it was measured");
    }
}
// The input waits 6 s (360 frames): stay inside it.
BENCHMARK(BM_PerformanceBalancingFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Every frame of a whole five-trick routine, events included, from the first swipe to the
// result screen.
void BM_FiveTrickRoutine(benchmark::State& state) {
    double simulated = 0.0;
    double real = 0.0;
    std::int64_t frames = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ring = std::make_unique<Ring>();
        ring->Perform(kRoutine);
        const double startedAt = ring->engine().time().unscaledTime();
        const std::int64_t startFrame = ring->engine().time().frameCount();
        const std::size_t allocationsBefore = bench::AllocationCount();
        state.ResumeTiming();

        const auto begin = std::chrono::steady_clock::now();
        ring->PlayUntil(
            [&] { return ring->screen().trickCount == 5 && ring->screen().isFailToPerform; },
            300.0);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        state.PauseTiming();
        allocations += bench::AllocationCount() - allocationsBefore;
        simulated += ring->engine().time().unscaledTime() - startedAt;
        frames += ring->engine().time().frameCount() - startFrame;
        ring.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_real_s"] = benchmark::Counter(simulated / real);
    state.counters["simulated_s_per_routine"] =
        benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_FiveTrickRoutine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
