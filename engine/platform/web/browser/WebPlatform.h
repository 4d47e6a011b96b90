#pragma once

#include <cstdint>
#include <memory>

#include <glm/ext/vector_double3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/InputSnapshot.h"
#include "engine/platform/api/Platform.h"
#include "engine/platform/web/PageLifecycle.h"
#include "engine/platform/web/WebInput.h"
#include "engine/platform/web/browser/WebStorage.h"

namespace engine {

// The game in a web page: a WebGL 2 canvas filling the window, touches, the mouse, keys and
// device motion, the page going hidden and coming back, the browser's back button, and the
// player's data kept in the browser. One per page; it listens to the page from construction
// until it is destroyed.
//
// A hidden page pauses the game and takes its focus away at once (the browser may freeze or
// end a hidden page without another frame); its data is then copied to the browser's storage.
// A phone turned on its side shows the page's "turn your phone" notice and keeps the game's
// portrait size; the game loses focus until the phone is upright again. The screen's safe area
// (env(safe-area-inset-*), the notch and the home bar of an installed game) is read at the start
// and again whenever the window changes size or turns.
class WebPlatform : public Platform {
public:
    // The canvas element the game draws on.
    static constexpr const char* kCanvas = "#canvas";

    explicit WebPlatform(std::unique_ptr<WebStorage> storage);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Whether the WebGL 2 context could be made; without it the game runs but shows nothing.
    bool hasGraphics() const { return context_ != 0; }
    const WebInput& input() const { return input_; }
    WebStorage& storage() { return *storage_; }
    bool hidden() const { return hidden_; }
    bool rotated() const { return rotated_; }
    const ScreenInsets& safeArea() const { return safeArea_; }

    void PumpEvents(Engine& engine) override;
    void PollInput(InputSnapshot& snapshot) override;
    double FrameTime() override;
    void EndFrame() override;

    // For the page's event handlers.
    void OnTouch(int eventType, long identifier, glm::vec2 css);
    void OnMouse(int eventType, glm::vec2 client);
    bool OnKey(bool down, int keyCode);
    void OnMotion(glm::dvec3 acceleration);
    void OnVisibility(bool hidden);
    void OnResize() { resized_ = true; }
    void OnBlur() { input_.ReleaseAll(); }

private:
    void Attach(Engine& engine);
    void FitCanvas();
    void ReadSafeArea();
    void ApplyAppState();

    std::unique_ptr<WebStorage> storage_;
    WebInput input_;
    std::intptr_t context_ = 0;
    Engine* engine_ = nullptr;
    EventToken storeToken_ = 0;
    bool storeChanged_ = false;
    bool resized_ = false;
    bool hidden_ = false;
    bool rotated_ = false;
    PageLifecycle lifecycle_;
    ScreenInsets safeArea_;         // canvas pixels
    glm::vec2 canvasOrigin_{0.0f};  // the canvas's top-left corner in the window, CSS pixels
    double lastFrame_ = 0.0;
};

}  // namespace engine
