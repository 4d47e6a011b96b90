#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/ext/vector_int2.hpp>

#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"

namespace engine {

// A GLES 3 context with no window and no X server (Mesa's surfaceless EGL platform), drawing
// into a frame buffer of a fixed size: RGBA8 colour with a depth and stencil buffer, optionally
// multisampled. The simulator and the tests draw into it and read the frame back.
//
// Mesa hands every caller the same surfaceless display, so the display is left initialised when
// a context goes (terminating it would take down any other context on it).
class OffscreenContext {
public:
    // Creates the context, makes it current on this thread and binds its frame buffer. `samples`
    // above 1 asks for multisampling (resolved when the frame is read). Null, with one error line
    // saying why, when this machine cannot give one (no EGL, no GLES 3 driver): callers skip.
    static std::unique_ptr<OffscreenContext> Create(glm::ivec2 size, Log& log, int samples = 0);

    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current on this thread and binds its frame buffer for drawing.
    bool MakeCurrent();

    glm::ivec2 size() const { return size_; }
    // The frame buffer drawing goes to (bound by MakeCurrent).
    unsigned framebuffer() const;
    // The driver's name for itself, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& rendererName() const { return rendererName_; }

    // Waits for the drawing so far and copies the frame into `frame` (rows bottom-up, RGBA).
    // `frame` keeps its storage from one call to the next. False with a log line on a GL error.
    bool ReadPixels(FramePixels& frame);
    // Reads the frame and writes it as a PNG (see WritePng).
    bool SavePng(const std::filesystem::path& file);

private:
    struct Device;
    OffscreenContext(glm::ivec2 size, Log& log);
    bool CreateFramebuffer(int samples);

    std::unique_ptr<Device> device_;
    glm::ivec2 size_;
    Log& log_;
    std::string rendererName_;
    FramePixels scratch_;
};

}  // namespace engine
