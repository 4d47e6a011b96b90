#include "engine/platform/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

// A window no larger than the display's free area, in the game's shape. Drivers without a real
// display (offscreen) make up a size for it, so there the window keeps the size asked for.
glm::ivec2 FittedSize(glm::ivec2 wanted) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return wanted;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return wanted;
    }
    // Room for the window's frame and title bar.
    const double room = 0.92;
    const double scale = std::min({1.0, room * usable.w / wanted.x, room * usable.h / wanted.y});
    return glm::max(
        glm::ivec2(static_cast<int>(wanted.x * scale), static_cast<int>(wanted.y * scale)),
        glm::ivec2(1));
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options, Log& log, std::string& error) {
    // One stream of input: the mouse is read as the mouse (the platform makes it a finger), a
    // touch screen's fingers as fingers, and their mouse echoes are skipped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL's video and the GL driver are never shut down again once a window has been made (see
    // the destructor), so each window only adds to what is already up.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no OpenGL ES driver (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn into a buffer of its own (see WindowBackend); the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const glm::ivec2 size = FittedSize(options.screen);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window == nullptr) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("no OpenGL ES 3.0 context for the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> made(new SdlWindow(window, context, options));
    log.Info("Window " + std::to_string(size.x) + "x" + std::to_string(size.y) + " on " +
             SDL_GetCurrentVideoDriver() + ": " + made->glVersion_ + ", " + made->glRenderer_ +
             (made->vsync_ ? ", vsync" : ", no vsync"));
    return made;
}

SdlWindow::SdlWindow(SDL_Window* window, void* context, const Options& options)
    : window_(window),
      context_(context),
      viewport_(options.screen, options.followWindow),
      fullscreen_(options.fullscreen) {
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync where the driver has it (a late frame is shown at once), else plain vsync.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    vsync_ = vsync_ && SDL_GL_GetSwapInterval() != 0;
    glVersion_ = GlString(GL_VERSION);
    glRenderer_ = GlString(GL_RENDERER);
    Refresh();
}

SdlWindow::~SdlWindow() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL's video and the GL driver loaded for the window stay up until the process ends: Mesa
    // does not free everything when its EGL display ends (some kilobytes each time), and what
    // stays loaded is still reachable, and reused by the next window.
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::Refresh() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    viewport_.SetWindow({width, height}, {drawableWidth, drawableHeight});
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    }
    Refresh();
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return std::max(mode.refresh_rate, 0);
}

float SdlWindow::displayDpi() const {
    float diagonal = 0.0f;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) {
        return 0.0f;
    }
    return diagonal;
}

bool SdlWindow::Swap() {
    if (pictureLost_ && !pictureReady_ && reshow_) {
        reshow_();
    }
    pictureLost_ = false;
    if (!pictureReady_) {
        return false;
    }
    pictureReady_ = false;
    SDL_GL_SwapWindow(window_);
    return true;
}

}  // namespace engine
