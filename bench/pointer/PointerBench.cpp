// The pointer dispatch on the busiest menu screen, the practice list with all eleven rows: a
// whole frame while a finger drags the list, the same frame with no finger for comparison, and
// the hit test a finger's press makes.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "MeasureFrames.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/PlayerDriver.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "game/core/ConstantStorage.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace {

using namespace Trickfield;

// The main scene on the headless platform with the frame passes a device runs, opened on the
// practice list and scrolled to its middle, so a finger can move it either way.
class PracticeList {
public:
    PracticeList() {
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        platform_ = platform.get();
        engine::EngineConfig config;
        config.echoLog = false;
        config.seed = 1;
        config.dataFolder = std::filesystem::temp_directory_path() / "hoofstride-bench-pointer";
        std::filesystem::remove_all(config.dataFolder);
        engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
        engine_->AddFramePasses(std::make_unique<engine::PointerDispatch>(*engine_));
        engine_->AddFramePasses(std::make_unique<engine::FrameRenderer>(*engine_, nullptr));
        engine_->settings().SetInt(ConstantStorage::homeTutorial, 1);
        player_ = std::make_unique<engine::PlayerDriver>(*engine_, *platform_);
        SwipeController::expectedInput = InputAction::none;
        RegisterGameScenes(engine_->sceneLoader());
        engine_->sceneLoader().BuildNow(engine_->scene(), kMainSceneName);
        player_->Steps(2);

        if (!Tap(ConstantStorage::practiceBtn)) {
            throw std::logic_error("the home screen's practice button cannot be tapped");
        }
        player_->Steps(2);
        list_ = ScreenFactory::Instance()->GetPanel<PracticeTricksScreen>()->practiceScroll;
        if (list_ == nullptr || player_->Scroll(*list_, 500.0f)) {
            throw std::logic_error("the practice list cannot be scrolled");
        }
        player_->Steps(2);
    }

    ~PracticeList() {
        player_.reset();
        engine_.reset();
        SwipeController::expectedInput = InputAction::none;
    }

    engine::PlayerDriver& player() { return *player_; }
    engine::Engine& engine() { return *engine_; }
    engine::ScrollView& list() { return *list_; }
    // The middle of the list's view on the screen.
    glm::vec2 ListCentre() const {
        const engine::UIRect view = engine::UIRect::OnScreen(list_->gameObject(), {1080, 1920});
        return (view.min + view.max) * 0.5f;
    }

private:
    bool Tap(std::string_view name) {
        const auto buttons = player_->ButtonsNamed(name);
        return !buttons.empty() && !player_->TapButton(*buttons.front());
    }

    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::PlayerDriver> player_;
    engine::ScrollView* list_ = nullptr;
};

// A finger held on a row, dragging the list a little up and down every frame: each frame the
// dispatch moves the list, the list tells the screen, and the frame is laid out and extracted.
void BM_PracticeListFrameFingerDragging(benchmark::State& state) {
    PracticeList scene;
    engine::GestureDriver& fingers = scene.player().gestures();
    const glm::vec2 centre = scene.ListCentre();
    const int finger = fingers.Down(centre);
    fingers.Step();
    fingers.MoveTo(finger, centre + glm::vec2(0.0f, 60.0f));  // past the threshold: a drag
    fingers.Step();
    for (int i = 0; i < 10; ++i) {
        fingers.MoveTo(finger, centre + glm::vec2(0.0f, i % 2 == 0 ? 0.0f : 60.0f));
        fingers.Step();
    }
    int frame = 0;
    bench::MeasureFrames(state, [&] {
        fingers.MoveTo(finger, centre + glm::vec2(0.0f, ++frame % 2 == 0 ? 0.0f : 60.0f));
        fingers.Step();
    });
    if (!scene.list().isDragging()) {
        state.SkipWithError("the finger was not dragging the list");
    }
    fingers.Up(finger);
    fingers.Step();
    if (!scene.engine().scene().Find("PracticeTricksScreen")) {
        state.SkipWithError("the drag tapped a row");
    }
}
BENCHMARK(BM_PracticeListFrameFingerDragging)->Unit(benchmark::kMicrosecond);

// The same frame with a finger resting on a row (pressed, not moving).
void BM_PracticeListFrameFingerResting(benchmark::State& state) {
    PracticeList scene;
    engine::GestureDriver& fingers = scene.player().gestures();
    const int finger = fingers.Down(scene.ListCentre());
    fingers.Steps(10);
    bench::MeasureFrames(state, [&] { fingers.Step(); });
    fingers.Cancel(finger);
    fingers.Step();
}
BENCHMARK(BM_PracticeListFrameFingerResting)->Unit(benchmark::kMicrosecond);

// The same frame with no finger on the screen: what the dispatch adds is the difference.
void BM_PracticeListFrameNoFinger(benchmark::State& state) {
    PracticeList scene;
    scene.player().Steps(10);
    bench::MeasureFrames(state, [&] { scene.player().Step(); });
}
BENCHMARK(BM_PracticeListFrameNoFinger)->Unit(benchmark::kMicrosecond);

// The hit test of a press (and of a release) on a row of the list: every object of the drawn
// canvases, from the top down, until the row.
void BM_PracticeListPressHitTest(benchmark::State& state) {
    PracticeList scene;
    const engine::UILayout& layout = scene.engine().Service<engine::UILayout>();
    const glm::vec2 centre = scene.ListCentre();
    if (engine::PointerDispatch::Raycast(layout, centre) == nullptr) {
        state.SkipWithError("nothing under the finger");
        return;
    }
    bench::MeasureFrames(
        state, [&] { benchmark::DoNotOptimize(engine::PointerDispatch::Raycast(layout, centre)); });
    state.counters["objects_laid_out"] = static_cast<double>(layout.objects().size());
}
BENCHMARK(BM_PracticeListPressHitTest)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
