/*
 * Draws each frame into an offscreen frame buffer and copies it from there into the window's back
 * buffer. A submitted list goes through Draw, which has Prepare size the buffer, and then Show,
 * which blits the result and tells the window a picture is ready; SdlWindow::Swap presents it
 * later. Because the frame stays in its own buffer, Swap can call Show again after a resize, and
 * ReadFrame can copy it without drawing anew.
 */
#include "engine/platform/sdl/WindowBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/egl/PngWriter.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gles/GlesRenderer.h"

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::Create(SdlWindow& window, Log& log) {
    auto renderer = GlesRenderer::Create(log);
    if (renderer == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(new WindowBackend(window, log, std::move(renderer)));
}

WindowBackend::WindowBackend(SdlWindow& window, Log& log, std::unique_ptr<GlesRenderer> renderer)
    : window_(window), log_(log), renderer_(std::move(renderer)) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The interface draws its own smooth edges; only the world's triangles need the samples,
    // and they get them in the world's own, smaller picture.
    renderer_->SetWorldSamples(std::clamp(kSamples, 0, static_cast<int>(maxSamples)));
    // Swap calls this when the picture was lost and no new one is ready. It captures `this`, so
    // the destructor has to take it back.
    window_.SetReshow([this] { Show(); });
}

WindowBackend::~WindowBackend() {
    window_.SetReshow({});
    renderer_.reset();
    Release();
}

// GL ignores the name 0 in deletes, so this may run before anything was made, or twice. Zeroing
// the size and names makes the next Prepare build afresh.
void WindowBackend::Release() {
    const GLuint renderbuffers[] = {color_, depth_};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frameBuffer_);
    glDeleteRenderbuffers(2, renderbuffers);
    frameBuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

bool WindowBackend::Prepare(glm::ivec2 size) {
    if (size == size_ && frameBuffer_ != 0) {
        return true;
    }
    Release();
    // Empties errors left by earlier calls, so the check below judges only this allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || glGetError() != GL_NO_ERROR) {
        log_.Error("The window's frame buffer of " + std::to_string(size.x) + "x" +
                   std::to_string(size.y) + " pixels could not be made; nothing is drawn.");
        Release();
        return false;
    }
    // Set only on success; after a failure the size stays zero and the next Draw tries again.
    size_ = size;
    return true;
}

void WindowBackend::Submit(const DrawList& list) {
    // Without a new frame PictureReady is not called, so the window keeps what it shows.
    if (Draw(list)) {
        Show();
    }
}

bool WindowBackend::Draw(const DrawList& list) {
    if (list.screenSize.x <= 0 || list.screenSize.y <= 0 || !Prepare(list.screenSize)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    renderer_->Submit(list);
    return true;
}

void WindowBackend::Show() {
    if (frameBuffer_ == 0) {
        return;
    }
    const GameViewport& viewport = window_.viewport();
    const GameViewport::Rect& picture = viewport.picture();
    const glm::ivec2 drawable = viewport.drawableSize();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    // The scissor test would cut both the clear and the blit, leaving parts of the window
    // untouched.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    // A 540x960 frame in a 540x960 picture is copied pixel for pixel; in a 1080x1920 one it is
    // smoothed.
    const bool sameSize = picture.width == size_.x && picture.height == size_.y;
    glBlitFramebuffer(0, 0, size_.x, size_.y, picture.x, picture.y, picture.x + picture.width,
                      picture.y + picture.height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_.PictureReady();
    const GLenum error = glGetError();
    // Logged once per backend, not on every frame.
    if (error != GL_NO_ERROR && !failed_) {
        failed_ = true;
        log_.Error("Showing the frame in the window failed (GL error " + std::to_string(error) +
                   ").");
    }
}

bool WindowBackend::ReadFrame(FramePixels& frame) {
    if (frameBuffer_ == 0) {
        log_.Error("There is no frame to read yet.");
        return false;
    }
    frame.width = size_.x;
    frame.height = size_.y;
    // Widened before multiplying, so the product is not computed in int; 540x960 takes 2,073,600
    // bytes.
    frame.rgba.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    // Rows without padding, as the buffer's size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log_.Error("Reading the frame back failed (GL error " + std::to_string(error) + ").");
        return false;
    }
    return true;
}

bool WindowBackend::SavePng(const std::filesystem::path& file) {
    // The file is written only if the read succeeded; the scratch buffer is kept for the next
    // call.
    return ReadFrame(scratch_) && WritePng(file, scratch_, log_);
}

}  // namespace engine
