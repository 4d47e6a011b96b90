#pragma once

#include <filesystem>
#include <memory>

#include <glm/ext/vector_int2.hpp>

#include "engine/platform/egl/FramePixels.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlesRenderer;
class Log;
class SdlWindow;

// The render backend of the desktop window. The GLES 3 renderer draws each frame at the game's
// screen size into a frame buffer of its own, the 3D world multisampled in a picture of its own
// where that is small enough (see GlesRenderer::kMultisampledPixels); the finished frame (which
// screenshots read) is scaled into the window's picture, black bars around it.
// Needs the window's context current for its whole life, the destructor's too.
class WindowBackend : public RenderBackend {
public:
    // Samples of the world's picture.
    static constexpr int kSamples = 4;

    // Null, with an error line in the log, when the renderer's shaders do not build.
    static std::unique_ptr<WindowBackend> Create(SdlWindow& window, Log& log);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Draw, then Show.
    void Submit(const DrawList& list) override;
    // The renderer draws the frame into the frame buffer of the game's size; false when there
    // is none to draw into.
    bool Draw(const DrawList& list);
    // Resolves the frame drawn and puts it into the window's picture.
    void Show();

    GlesRenderer& renderer() { return *renderer_; }
    // The size of the last frame drawn (zero before the first).
    glm::ivec2 frameSize() const { return size_; }

    // Copies the last frame drawn (rows bottom-up, RGBA); false with a log line when there is
    // none or GL fails.
    bool ReadFrame(FramePixels& frame);
    // The last frame as a PNG file.
    bool SavePng(const std::filesystem::path& file);

private:
    WindowBackend(SdlWindow& window, Log& log, std::unique_ptr<GlesRenderer> renderer);
    // Makes the frame buffers the size of the game's screen; false when GL refuses.
    bool Prepare(glm::ivec2 size);
    void Release();

    SdlWindow& window_;
    Log& log_;
    std::unique_ptr<GlesRenderer> renderer_;
    glm::ivec2 size_{0};
    unsigned frameBuffer_ = 0;  // the frame, drawn into and then shown
    unsigned color_ = 0;
    unsigned depth_ = 0;
    bool failed_ = false;
    FramePixels scratch_;
};

}  // namespace engine
