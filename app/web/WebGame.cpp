#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string_view>
#include <utility>

#include "app/web/PageProbe.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/openal/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/platform/web/browser/PageClock.h"
#include "engine/platform/web/browser/WebPlatform.h"
#include "engine/platform/web/browser/WebStorage.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/gles/AdaptiveWorldScale.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/resources/AssetDelivery.h"
#include "engine/runtime/Engine.h"
#include "engine/text/FontService.h"
#include "engine/ui/PointerDispatch.h"
#include "game/analytics/AnalyticsService.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"

extern "C" {
// engine/platform/web/browser/WebPage.js
void hs_page_mark(const char* name);
void hs_page_first_frame();
void hs_page_show_closed();
void hs_page_show_no_graphics();
int hs_page_elsewhere();
void hs_page_playing();
int hs_page_had_gesture();
int hs_page_debug_asked();
void hs_page_console(int level, const char* text, int length);
int hs_page_later_assets(float* progress);
}

WebGame::WebGame() {
    hs_page_mark("hoofstride-main");
    // The drawing context is made while the browser's storage is still being read.
    platform_ = std::make_unique<engine::WebPlatform>(
        std::make_unique<engine::WebStorage>(kDataFolder, kQueueFolder));
    hs_page_mark("hoofstride-platform-made");
    if (!platform_->hasGraphics()) {
        hs_page_show_no_graphics();
    }
    // The game starts as soon as the player's data is read (often before this), so that it is
    // ready for the next animation frame instead of starting in it.
    platform_->storage().WhenSettled([](void* game) { static_cast<WebGame*>(game)->Start(); },
                                     this);
}

WebGame::~WebGame() {
    if (probe_) {
        probe_->ListenTo(nullptr);
    }
    audio_.reset();
}

void WebGame::Frame() {
    if (closed_ || !engine_) {
        return;  // ended, or the player's data is still being read
    }
    if (hs_page_elsewhere() != 0) {
        Stop();
        return;
    }
    // Browsers let sound start only after a touch or a key; a context made before that only
    // brings warnings.
    if (firstFrameShown_ && !audio_ && hs_page_had_gesture() != 0) {
        StartAudio();
    }
    FollowLaterAssets();
    engine_->RunFrame();
    if (audio_) {
        audio_->Pump();
    }
    if (probe_) {
        probe_->Poll();
    }
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        hs_page_first_frame();
    }
    if (engine_->application().quitRequested()) {
        Close();
    }
}

void WebGame::Start() {
    hs_page_mark("hoofstride-storage-loaded");
    engine::WebPlatform& platform = *platform_;
    engine::EngineConfig config;
    config.dataFolder = kDataFolder;
    config.assetsFolder = kAssetsFolder;
    config.bundleFolder = kBundleFolder;
    engine_ = std::make_unique<engine::Engine>(config, std::move(platform_));
    engine::Engine& engine = *engine_;
    hs_page_playing();
    UseConsole(engine.log());
    // A queue that an earlier version kept beside the progress moves out of it; its events are
    // copied to the queue's own storage as soon as that is read, not when the page is hidden.
    if (engine.Service<Trickfield::AnalyticsService>().KeepQueueIn(kQueueFolder)) {
        platform.storage().PersistQueue();
    }
    engine.SetClock(std::make_unique<engine::PageClock>());
    engine.AddFramePasses(std::make_unique<engine::PointerDispatch>(engine));
    hs_page_mark("hoofstride-engine-made");
    // The screens size their text by the font they find, so the real one comes first.
    engine.Service<engine::FontService>().UseTrueType();
    hs_page_mark("hoofstride-font-loaded");
    auto [backend, rendererName] = MakeBackend(platform);
    hs_page_mark("hoofstride-renderer-made");
    auto* gles = dynamic_cast<engine::GlesRenderer*>(backend.get());
    auto renderer = std::make_unique<engine::FrameRenderer>(engine, std::move(backend));
    probe_ = std::make_unique<PageProbe>(engine, platform, *renderer, rendererName);
    const engine::FrameRenderer& frames = *renderer;
    engine.AddFramePasses(std::move(renderer));
    if (gles != nullptr) {
        AdaptWorldScale(*gles, frames);
    }
    if (platform.storage().state() != engine::WebStorage::State::Kept) {
        engine.log().Warning("The browser keeps no data for this page: progress will not be kept");
    }
    Trickfield::RegisterGameScenes(engine.sceneLoader());
    engine.sceneLoader().BuildNow(engine.scene(), Trickfield::kStartUpSceneName);
    hs_page_mark("hoofstride-scene-built");
}

// Info, warnings and errors go to the console's own levels; the running commentary only with
// ?debug in the address.
void WebGame::UseConsole(engine::Log& log) {
    log.SetVerbose(hs_page_debug_asked() != 0);
    log.SetOutput([](engine::LogLevel level, std::string_view message) {
        hs_page_console(static_cast<int>(level), message.data(), static_cast<int>(message.size()));
    });
}

// Another page took the player's data: this one stops where it is, writing nothing more.
void WebGame::Stop() {
    closed_ = true;
    probe_->ListenTo(nullptr);
    audio_.reset();
    emscripten_cancel_main_loop();
}

// A phone's screen has up to three device pixels to a CSS pixel; the world is drawn at no more
// than two (the text and buttons at all three), and at down to half that while the GPU cannot
// keep up.
void WebGame::AdaptWorldScale(engine::GlesRenderer& gles, const engine::FrameRenderer& frames) {
    constexpr float kWorldDensity = 2.0f;
    const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    engine::WorldScaleGovernor::Limits limits;
    limits.highest = engine::AdaptiveWorldScale::CappedScale(ratio, kWorldDensity);
    limits.lowest = limits.highest * 0.5f;
    engine_->AddFramePasses(
        std::make_unique<engine::AdaptiveWorldScale>(engine_->time(), frames, gles, limits));
}

// The page fetches the assets only the main scene shows while the splash is on screen; the
// loading scene waits for them.
void WebGame::FollowLaterAssets() {
    using State = engine::AssetDelivery::State;
    engine::AssetDelivery& delivery = engine_->Service<engine::AssetDelivery>();
    if (laterAssetsSettled_) {
        return;
    }
    float progress = 0.0f;
    const int state = hs_page_later_assets(&progress);
    delivery.Report(state == 1   ? State::Arrived
                    : state == 2 ? State::Failed
                                 : State::Arriving,
                    progress);
    laterAssetsSettled_ = state != 0;
}

// After the first frame: the splash plays no sound, and the first frame comes sooner without it.
void WebGame::StartAudio() {
    // Web Audio starts suspended; the page resumes it on the first touch or key.
    audio_ = std::make_unique<engine::AudioOutput>(engine_->Service<engine::AudioMixer>(),
                                                   engine_->log());
    probe_->ListenTo(audio_.get());
}

std::pair<std::unique_ptr<engine::RenderBackend>, std::string> WebGame::MakeBackend(
    const engine::WebPlatform& platform) {
    if (platform.hasGraphics()) {
        // Asking WebGL for its errors waits for the GPU process: about once a second is enough.
        // The splash draws no world, so the world's shaders wait until one is drawn.
        const engine::GlesRendererOptions options{.framesPerErrorCheck = 60,
                                                  .worldProgramsOnFirstUse = true};
        if (auto renderer = engine::GlesRenderer::Create(engine_->log(), options)) {
            return {std::move(renderer), "GLES 3 (WebGL 2)"};
        }
        hs_page_show_no_graphics();
    }
    // Nothing to draw on: the game still runs (and keeps the player's progress) unseen.
    return {std::make_unique<engine::RecordingBackend>(), "none"};
}

void WebGame::Close() {
    closed_ = true;
    probe_->ListenTo(nullptr);
    audio_.reset();
    engine_->Shutdown();  // the last settings are written
    probe_->Say("quit");
    hs_page_show_closed();  // and copied to the browser's storage
    emscripten_cancel_main_loop();
}

const char* WebGame::Reply(std::string text) {
    reply_ = std::move(text);
    return reply_.c_str();
}

namespace {

// Only the list of events outlives the end of the game.
bool CanLook(WebGame* game) {
    return game->probe() != nullptr && !game->closed();
}

}  // namespace

// For PageProbe.js: the probe's answers to the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hs_probe_state(WebGame* game) {
    return CanLook(game) ? game->Reply(game->probe()->State()) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* hs_probe_events(WebGame* game, int since) {
    return game->probe() != nullptr
               ? game->Reply(game->probe()->Events(since > 0 ? static_cast<std::size_t>(since) : 0))
               : "null";
}

EMSCRIPTEN_KEEPALIVE const char* hs_probe_find(WebGame* game, const char* name) {
    return CanLook(game) ? game->Reply(game->probe()->Find(name)) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* hs_probe_aim(WebGame* game, const char* name) {
    return CanLook(game) ? game->Reply(game->probe()->Aim(name)) : "null";
}

}  // extern "C"
