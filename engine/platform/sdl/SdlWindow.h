#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/ext/vector_int2.hpp>

#include "engine/platform/sdl/GameViewport.h"

struct SDL_Window;

namespace engine {

class Log;

// The desktop game's window: SDL2 with an OpenGL ES 3.0 context, vsync on, resizable, and the
// viewport that places the game's picture in it. It lives as long as the app, across restarts
// of the engine; the context stays current on the thread that made it. SDL's video and the GL
// driver stay up once a window has been made, until the process ends.
class SdlWindow {
public:
    struct Options {
        std::string title = "Hoofstride";
        // The game's screen: a phone's shape (and, without `followWindow`, its own pixels).
        glm::ivec2 screen{540, 960};
        bool followWindow = true;
        bool fullscreen = false;
    };

    // Opens the window and makes its context current; null with the reason in `error` when this
    // machine has no display SDL can use or no GLES 3 driver.
    static std::unique_ptr<SdlWindow> Create(const Options& options, Log& log, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The id SDL puts on this window's events.
    std::uint32_t id() const;
    const GameViewport& viewport() const { return viewport_; }

    // Reads the window's size again (after a resize or a change of full screen).
    void Refresh();
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);

    // Whether the driver waits for the display's refresh when showing a frame.
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz, 0 when it does not say.
    int refreshRate() const;
    // The display's dots per inch as SDL reports them, 0 when it cannot tell (a virtual X
    // server, the offscreen driver).
    float displayDpi() const;
    // "OpenGL ES 3.2 Mesa 22.3.6", "llvmpipe (...)": what the context draws with.
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

    // The backend has drawn a new picture into the window's back buffer.
    void PictureReady() { pictureReady_ = true; }
    // The window's picture was spoilt (uncovered, resized): `reshow` puts the last one back in
    // at the next Swap, even when the game draws no new frame.
    void PictureLost() { pictureLost_ = true; }
    void SetReshow(std::function<void()> reshow) { reshow_ = std::move(reshow); }
    // Shows the picture drawn into the window, if there is a new one (or the last one has to be
    // put back); false when the window keeps showing what it shows.
    bool Swap();

private:
    SdlWindow(SDL_Window* window, void* context, const Options& options);

    SDL_Window* window_;
    void* context_;
    GameViewport viewport_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool pictureReady_ = false;
    bool pictureLost_ = false;
    std::function<void()> reshow_;
    std::string glVersion_;
    std::string glRenderer_;
};

}  // namespace engine
