// One frame of the desktop game while the rider balances in a practice, in a real SDL window on
// the offscreen driver, at 540x960 and 1080x1920: the CPU time of our own code (the window's
// events and the game's update, laying out and extracting the draw list, submitting it to the
// GLES 3 renderer, mixing a frame's sound), the software rasteriser's time (waited for apart, as
// raster_ms, and the frame's resolve and scaling into the window as show_ms), the whole frame
// with the buffer swap (frame_ms), and heap allocations per steady frame. The measured time is
// ours alone.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/openal/AudioOutput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/WindowBackend.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontService.h"
#include "engine/ui/PointerDispatch.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/ui/panel/ScreenFactory.h"

namespace {

using namespace Trickfield;
using Clock = std::chrono::steady_clock;

constexpr int kSampleRate = 48000;

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

// Where one frame's time went.
struct FrameClock {
    Clock::time_point begin;
    Clock::time_point extractBegin;
    Clock::time_point submitBegin;
    Clock::time_point submitEnd;
    Clock::time_point rasterEnd;   // the frame drawn into the game's frame buffer
    Clock::time_point shownEnd;    // resolved and scaled into the window
    Clock::time_point audioBegin;  // after the frame was shown (the buffers swapped)
    Clock::time_point end;
};

// Marks the start of the end-of-frame work: everything before it is the game's update.
class MarkExtract : public engine::FramePasses {
public:
    explicit MarkExtract(FrameClock& clock) : clock_(clock) {}
    void EndOfFrame() override { clock_.extractBegin = Clock::now(); }

private:
    FrameClock& clock_;
};

// The window's backend, timed: the renderer's submission, then the rasteriser waited for apart
// so its time is not mistaken for ours, then the frame's way into the window (the driver's
// resolve and scaling, waited for too).
class TimedBackend : public engine::RenderBackend {
public:
    TimedBackend(std::unique_ptr<engine::WindowBackend> backend, FrameClock& clock)
        : backend_(std::move(backend)), clock_(clock) {}
    void Submit(const engine::DrawList& list) override {
        clock_.submitBegin = Clock::now();
        const bool drawn = backend_->Draw(list);
        clock_.submitEnd = Clock::now();
        glFinish();
        clock_.rasterEnd = Clock::now();
        if (drawn) {
            backend_->Show();
        }
        glFinish();
        clock_.shownEnd = Clock::now();
    }

private:
    std::unique_ptr<engine::WindowBackend> backend_;
    FrameClock& clock_;
};

// The desktop game's pieces put together by hand, with clocks between them.
class WindowRing {
public:
    explicit WindowRing(glm::ivec2 screen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::SdlWindow::Options window;
        window.screen = screen;
        window.followWindow = false;
        window_ = engine::SdlWindow::Create(window, windowLog_, error_);
        if (window_ == nullptr) {
            return;
        }
        engine::SdlPlatform::Options options;
        options.dpi = 440.0f;
        options.fixedFrameTime = 1.0 / 60.0;
        auto platform = std::make_unique<engine::SdlPlatform>(*window_, options);
        platform_ = platform.get();
        engine::EngineConfig config;
        config.echoLog = false;
        config.seed = 1;
        config.dataFolder = std::filesystem::temp_directory_path() / "hoofstride-bench-desktop";
        std::filesystem::remove_all(config.dataFolder);
        engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
        engine_->AddFramePasses(std::make_unique<engine::PointerDispatch>(*engine_));
        engine_->Service<engine::FontService>().UseTrueType();
        auto backend = engine::WindowBackend::Create(*window_, engine_->log());
        if (backend == nullptr) {
            error_ = "the renderer did not build";
            return;
        }
        engine_->AddFramePasses(std::make_unique<MarkExtract>(clock_));
        engine_->AddFramePasses(std::make_unique<engine::FrameRenderer>(
            *engine_, std::make_unique<TimedBackend>(std::move(backend), clock_)));
        // Rendered to memory, as a sound device would pull it, so mixing is measured the same
        // on a machine without one.
        audio_ = engine::AudioOutput::Loopback(engine_->Service<engine::AudioMixer>(),
                                               engine_->log(), kSampleRate);
        samples_.resize(static_cast<std::size_t>(kSampleRate / 60) *
                        engine::AudioOutput::kChannels);

        SwipeController::expectedInput = InputAction::none;
        RegisterGameScenes(engine_->sceneLoader());
        engine_->sceneLoader().BuildNow(engine_->scene(), kMainSceneName);
        engine_->settings().SetInt("HomeTutorial", 1);
        Frames(3);
        screen_ = ScreenFactory::Instance()->Activate<GamePlayScreen>();
        screen_->PracticeTrick(TrickType::Arabesque);
        ready_ = true;
    }

    ~WindowRing() {
        audio_.reset();
        engine_.reset();
        window_.reset();
        SwipeController::expectedInput = InputAction::none;
    }

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    GamePlayScreen& screen() { return *screen_; }
    FrameClock& clock() { return clock_; }

    // One frame as the desktop game runs it, with the sound of that frame mixed at the end.
    void Frame() {
        clock_.begin = Clock::now();
        engine_->platform().PumpEvents(*engine_);
        engine_->Step(platform_->FrameTime());
        clock_.audioBegin = Clock::now();
        audio_->Pump();
        audio_->RenderLoopback(samples_);
        clock_.end = Clock::now();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // The player: gives the input the practice waits for and keeps the lean near the middle,
    // as an accelerometer reading would.
    void Play() {
        const InputAction wanted = SwipeController::expectedInput;
        if (wanted == InputAction::swipeUp) {
            Swipe();
        }
        const float tilt = std::clamp(screen_->zvalue * 0.01f, -0.05f, 0.05f);
        SDL_Event reading{};
        reading.type = SDL_SENSORUPDATE;
        reading.sensor.which = -1;
        reading.sensor.data[0] = -tilt * SDL_STANDARD_GRAVITY;
        reading.sensor.data[2] = SDL_STANDARD_GRAVITY;
        SDL_PushEvent(&reading);
    }

private:
    void Swipe() {
        const glm::ivec2 size = window_->viewport().windowSize();
        const int x = size.x / 2;
        for (int k = 0; k <= 10; ++k) {
            SDL_Event event{};
            event.type = k == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEMOTION;
            if (k == 0) {
                event.button.windowID = window_->id();
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = x;
                event.button.y = size.y * 3 / 4;
            } else {
                event.motion.windowID = window_->id();
                event.motion.x = x;
                event.motion.y = size.y * 3 / 4 - k * size.y / 25;
            }
            SDL_PushEvent(&event);
            Frame();
        }
        SDL_Event up{};
        up.type = SDL_MOUSEBUTTONUP;
        up.button.windowID = window_->id();
        up.button.button = SDL_BUTTON_LEFT;
        up.button.x = x;
        up.button.y = size.y * 3 / 4 - 10 * size.y / 25;
        SDL_PushEvent(&up);
        Frame();
        Frame();
    }

    engine::Log windowLog_;
    std::string error_;
    std::unique_ptr<engine::SdlWindow> window_;
    engine::SdlPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::AudioOutput> audio_;
    std::vector<float> samples_;
    GamePlayScreen* screen_ = nullptr;
    FrameClock clock_;
    bool ready_ = false;
};

void BM_GameplayFrame(benchmark::State& state) {
    WindowRing ring({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    if (!ring.ready()) {
        state.SkipWithError(("no window: " + ring.error()).c_str());
        return;
    }
    // Mounted, standing and balancing through the trick's first step, then waiting for the
    // second input (which never comes): the meter on screen, the horse going round, and
    // nothing new starting, so every frame is a steady one.
    const auto waiting = [&] {
        return ring.screen().isBalancingMode() &&
               SwipeController::expectedInput == InputAction::swipeUpRight;
    };
    for (int i = 0; i < 60 * 30 && !waiting(); ++i) {
        ring.Play();
        ring.Frame();
    }
    if (!waiting()) {
        state.SkipWithError("the practice never came to balancing on the second step");
        return;
    }
    for (int warm = 0; warm < 30; ++warm) {
        ring.Play();
        ring.Frame();
    }

    double update = 0.0;
    double extract = 0.0;
    double submit = 0.0;
    double raster = 0.0;
    double show = 0.0;
    double audio = 0.0;
    double frameTotal = 0.0;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    FrameClock& clock = ring.clock();
    for (auto _ : state) {
        ring.Play();
        const std::size_t before = bench::AllocationCount();
        ring.Frame();
        allocations += bench::AllocationCount() - before;
        const double ours =
            Seconds(clock.submitEnd - clock.begin) + Seconds(clock.end - clock.audioBegin);
        update += Seconds(clock.extractBegin - clock.begin);
        extract += Seconds(clock.submitBegin - clock.extractBegin);
        submit += Seconds(clock.submitEnd - clock.submitBegin);
        raster += Seconds(clock.rasterEnd - clock.submitEnd);
        show += Seconds(clock.shownEnd - clock.rasterEnd);
        audio += Seconds(clock.end - clock.audioBegin);
        frameTotal += Seconds(clock.end - clock.begin);
        state.SetIterationTime(ours);
        ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["update_us"] = update / n * 1e6;
    state.counters["extract_us"] = extract / n * 1e6;
    state.counters["submit_us"] = submit / n * 1e6;
    state.counters["audio_us"] = audio / n * 1e6;
    state.counters["raster_ms"] = raster / n * 1e3;
    state.counters["show_ms"] = show / n * 1e3;
    state.counters["frame_ms"] = frameTotal / n * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["still_waiting"] = waiting() ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_GameplayFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
