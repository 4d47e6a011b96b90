/*
 * Keeps an offscreen frame buffer for the world and copies its colour to another one. Bind
 * rebuilds the buffers when the size or sample count changes and otherwise just binds them, so
 * calling it every frame is cheap. Present relies on the size and sample count that the last
 * successful Bind stored.
 */
#include "engine/render/gles/WorldTarget.h"

#include <GLES3/gl3.h>

namespace engine {

WorldTarget::~WorldTarget() {
    Release();
}

// GL ignores the name 0 when deleting, so this also works on a half-built or already released
// target. Zeroing the names makes the next Bind build again.
void WorldTarget::Release() {
    const GLuint framebuffers[] = {drawBuffer_, resolveBuffer_};
    const GLuint renderbuffers[] = {color_, depth_, resolveColor_};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    drawBuffer_ = resolveBuffer_ = color_ = depth_ = resolveColor_ = 0;
    size_ = {0, 0};
    samples_ = 0;
}

namespace {
// With 0 samples the storage is single-sampled, so this serves the resolve buffer as well. The new
// buffer stays bound, and Bind unbinds it at the end.
GLuint MakeRenderbuffer(GLenum format, int samples, glm::ivec2 size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    return buffer;
}
}  // namespace

bool WorldTarget::Bind(glm::ivec2 size, int samples) {
    // The name check matters because a released target has size 0 and 0 samples, which a request
    // for those values would match.
    if (size == size_ && samples == samples_ && drawBuffer_ != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, drawBuffer_);
        return true;
    }
    GLint bound = 0;
    // Remembered before anything is rebound, so a failure can restore it.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    Release();
    color_ = MakeRenderbuffer(GL_RGBA8, samples, size);
    depth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, samples, size);
    glGenFramebuffers(1, &drawBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Without multisampling Present reads the draw buffer directly. Only colour gets a resolve
    // buffer, as depth is not copied out.
    if (samples > 0) {
        resolveColor_ = MakeRenderbuffer(GL_RGBA8, 0, size);
        glGenFramebuffers(1, &resolveBuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveBuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor_);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        return false;
    }
    // Stored only on success, so after a failure the next call tries to build again.
    size_ = size;
    samples_ = samples;
    glBindFramebuffer(GL_FRAMEBUFFER, drawBuffer_);
    return true;
}

void WorldTarget::Present(unsigned into, glm::ivec2 at, glm::ivec2 size) {
    GLuint picture = drawBuffer_;
    if (samples_ > 0) {
        // A multisampled picture is resolved at its own size before it can be stretched.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawBuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveBuffer_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        picture = resolveBuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    const bool sameSize = size == size_;
    // Equal sizes copy pixel for pixel, while 1280x720 shown at 1920x1080 is smoothed. An enabled
    // scissor test would clip this blit and the resolve above.
    glBlitFramebuffer(0, 0, size_.x, size_.y, at.x, at.y, at.x + size.x, at.y + size.y,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    // Sets both the read and the draw binding, as the read one still points at this target.
    glBindFramebuffer(GL_FRAMEBUFFER, into);
}

}  // namespace engine
