#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {
class AudioOutput;
class Log;
class Engine;
class FrameRenderer;
class GlesRenderer;
class RenderBackend;
class WebPlatform;
class WebStorage;
}  // namespace engine

class PageProbe;

// Hoofstride in a web page: waits for the player's data to come out of the browser's storage,
// then runs the game one frame per animation frame of the page, from the splash on.
//
// The data folder takes no lock file here: the page holds the browser's own lock over the
// player's data (a Web Lock, see WebPage.js), which a closed or killed page gives up at once; a
// page without it never starts, and one that loses it to another tab stops.
class WebGame {
public:
    // Where the page's file system keeps the player's data and the packaged assets.
    static constexpr const char* kDataFolder = "/hoofstride";
    // The analytics queue, kept apart so that a save of progress never copies it.
    static constexpr const char* kQueueFolder = "/hoofstride-analytics";
    static constexpr const char* kAssetsFolder = "/assets";
    static constexpr const char* kBundleFolder = "/bundle";  // the font

    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One animation frame of the page.
    void Frame();

    // Null until the game has started.
    PageProbe* probe() { return probe_.get(); }
    // The game has ended (the player said yes to the exit question); its scene is gone.
    bool closed() const { return closed_; }
    // Text handed to the page; valid until the next call that returns text.
    const char* Reply(std::string text);

private:
    void Start();
    void StartAudio();
    // The GLES 3 renderer on the page's WebGL 2 context, and its name for the probe.
    void AdaptWorldScale(engine::GlesRenderer& gles, const engine::FrameRenderer& frames);
    void FollowLaterAssets();
    std::pair<std::unique_ptr<engine::RenderBackend>, std::string> MakeBackend(
        const engine::WebPlatform& platform);
    void Close();
    void Stop();
    static void UseConsole(engine::Log& log);

    std::unique_ptr<engine::WebPlatform> platform_;  // handed to the engine at the start
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::AudioOutput> audio_;  // goes before the engine, whose mixer it plays
    std::unique_ptr<PageProbe> probe_;
    bool firstFrameShown_ = false;
    bool laterAssetsSettled_ = false;  // the later assets arrived or will not come
    bool closed_ = false;
    std::string reply_;
};
