/*
 * Measures what one engine step costs while a thousand looping UI tweens run at once, and how many
 * heap allocations it makes. The engine and its objects are built before the timed loop, and a few
 * untimed steps follow so that one-off work stays out of the result. MeasureFrames then times one
 * 60 Hz step per iteration.
 */
#include <cstdint>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "MeasureFrames.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/tween/TweenColor.h"
#include "game/ui/tween/TweenPosition.h"
#include "game/ui/tween/TweenScale.h"

namespace {

using Trickfield::UITweener;

// 1,000 tweens that never stop (loops and ping-pongs of position, scale and colour, with easing),
// on 1,000 UI objects: the menus at their busiest, and more.
void BM_ThousandRunningTweens(benchmark::State& state) {
    engine::EngineConfig config;
    config.echoLog = false;
    config.dataFolder = std::filesystem::temp_directory_path() / "hoofstride-bench-ui";
    engine::Engine eng(config, std::make_unique<engine::HeadlessPlatform>());
    for (int i = 0; i < 1000; ++i) {
        auto& object = eng.scene().CreateUIObject("item");
        UITweener* tween = nullptr;
        // The remainders of i mix the cases without a random source, so each run builds the same
        // scene. Object 8, for example, gets a colour tween that loops, method 2 and a duration of
        // 0.6 s.
        switch (i % 3) {
            case 0: {
                auto& position = object.AddComponent<Trickfield::TweenPosition>();
                position.to = {100.0f, 50.0f, 0.0f};
                tween = &position;
                break;
            }
            case 1: {
                auto& scale = object.AddComponent<Trickfield::TweenScale>();
                scale.to = glm::vec3(1.2f);
                tween = &scale;
                break;
            }
            default: {
                object.AddComponent<engine::Image>();
                auto& color = object.AddComponent<Trickfield::TweenColor>();
                color.to = engine::Color::Red();
                tween = &color;
                break;
            }
        }
        tween->style = i % 2 == 0 ? UITweener::Style::Loop : UITweener::Style::PingPong;
        tween->method = static_cast<UITweener::Method>(i % 6);
        tween->duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
    }
    // These steps must come before MeasureFrames, which reads the allocation count as it starts.
    for (int i = 0; i < 10; ++i) {
        eng.Step(1.0 / 60.0);  // warm up: first steps, cached lookups
    }

    bench::MeasureFrames(state, [&] { eng.Step(1.0 / 60.0); });
}
BENCHMARK(BM_ThousandRunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
