// The ring with both characters animating: the cost of a whole gameplay frame with the draw list
// made, and of the animation plus the extract alone, with the heap allocations of each.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MainSceneRing.h"
#include "MeasureFrames.h"
#include "engine/anim/Animator.h"
#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/DrawExtract.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UILayout.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/ui/panel/ScreenFactory.h"

namespace {

using namespace Trickfield;

constexpr int kWidth = bench::MainSceneRing::kWidth;
constexpr int kHeight = bench::MainSceneRing::kHeight;

// The main scene drawn into a draw list every frame (no device behind it), with a player who
// gives what is asked and keeps the balance.
class Ring : public bench::MainSceneRing {
public:
    Ring() : MainSceneRing("hoofstride-bench-world", true) {}
    engine::Animator& rider() {
        return *screen().playerTransform->gameObject().GetComponent<engine::Animator>();
    }
    engine::Animator& horse() {
        return *screen().drovantransform->gameObject().GetComponent<engine::Animator>();
    }

    void SwipeUp() {
        const glm::vec2 centre{kWidth * 0.5f, kHeight * 0.5f};
        driver().Swipe(centre - glm::vec2(0, 250), centre + glm::vec2(0, 250), 3000.0f);
    }

    // Practice the Arabesque up to its first input: the rider stands on the trotting horse and
    // balances, both rigs animating, the meter and the trails running.
    void StandingOnTheTrottingHorse() {
        ScreenFactory::Instance()->Activate<GamePlayScreen>()->PracticeTrick(TrickType::Arabesque);
        for (int swipes = 0; swipes < 2; ++swipes) {
            Until([] { return SwipeController::expectedInput == InputAction::swipeUp; });
            SwipeUp();
        }
        Until(
            [&] { return screen().isBalancingMode() && rider().currentStateName() == "Standing"; });
        for (int i = 0; i < 120; ++i) {
            BalancedFrame();  // the grace time, the first lean, every buffer grown to size
        }
        if (horse().currentStateName() != "Moving") {
            throw std::logic_error("the horse is not on his way round");
        }
    }

private:
    template <typename Predicate>
    void Until(Predicate done) {
        for (int frame = 0; !done(); ++frame) {
            if (frame > 60 * 60) {
                throw std::runtime_error("the practice did not get there");
            }
            BalancedFrame();
        }
    }
};

// A whole frame: input, the gameplay, both animators, the effects, the UI layout and the draw
// list. The practice waits for an input without a time limit, so every frame is alike.
void BM_GameplayFrameWithBothRigs(benchmark::State& state) {
    Ring ring;
    ring.StandingOnTheTrottingHorse();
    bench::MeasureFrames(state, [&] { ring.BalancedFrame(); });
    if (ring.screen().isFailToPerform) {
        state.SkipWithError("the rider fell while it was measured");
    }
}
BENCHMARK(BM_GameplayFrameWithBothRigs)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Only what the world adds to a frame: both animators moved on by a frame and posed, then the
// draw list extracted from the scene.
void BM_AnimationAndExtract(benchmark::State& state) {
    Ring ring;
    ring.StandingOnTheTrottingHorse();
    engine::DrawExtract extract;
    engine::DrawList list;
    engine::UILayout& layout = ring.engine().Service<engine::UILayout>();
    extract.Run(ring.engine().scene(), layout, list);  // grown to the scene's size once
    const std::size_t allocationsBefore = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        ring.rider().Advance(1.0f / 60.0f);
        ring.horse().Advance(1.0f / 60.0f);
        extract.Run(ring.engine().scene(), layout, list);
        benchmark::DoNotOptimize(list.rigParts.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                           static_cast<double>(std::max<std::int64_t>(frames, 1)));
    state.counters["meshes"] = benchmark::Counter(static_cast<double>(list.meshes.size()));
    state.counters["rigs"] = benchmark::Counter(static_cast<double>(list.rigs.size()));
    state.counters["rig_parts"] = benchmark::Counter(static_cast<double>(list.rigParts.size()));
    std::size_t vertices = 0;
    for (const engine::RigInstance& rig : list.rigs) {
        vertices += rig.mesh->vertices.size();
    }
    state.counters["rig_vertices"] = benchmark::Counter(static_cast<double>(vertices));
}
BENCHMARK(BM_AnimationAndExtract)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
