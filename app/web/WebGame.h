#pragma once

#include <memory>
#include <string>

namespace engine {
class Engine;
class WebPlatform;
class WebStorage;
}  // namespace engine

class PageProbe;

// Hoofstride in a web page: waits for the player's data to come out of the browser's storage,
// then runs the game one frame per animation frame of the page, from the splash on.
class WebGame {
public:
    // Where the page's file system keeps the player's data and the packaged assets.
    static constexpr const char* kDataFolder = "/hoofstride";
    static constexpr const char* kAssetsFolder = "/assets";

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
    void Close();

    std::unique_ptr<engine::WebStorage> storage_;  // handed to the platform at the start
    std::unique_ptr<engine::Engine> engine_;
    engine::WebPlatform* platform_ = nullptr;
    std::unique_ptr<PageProbe> probe_;
    bool firstFrameShown_ = false;
    bool closed_ = false;
    std::string reply_;
};
