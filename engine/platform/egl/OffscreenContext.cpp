/*
 * Sets up an OpenGL ES 3 context without a window and draws into a frame buffer of its own. Create
 * goes through display, configuration, context and frame buffer in that order, logging the step
 * that fails and returning null. Drawing goes to the main frame buffer; with multisampling,
 * ReadPixels first resolves it into a single-sampled copy, and SavePng writes the result to a
 * file. The GL calls act on the thread's current context, so MakeCurrent must come first once
 * another context has been current.
 */
#include "engine/platform/egl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/platform/egl/PngWriter.h"

namespace engine {

// Zero marks a GL object that was not made. GL ignores zero names on deletion, so the destructor
// can pass them all.
struct OffscreenContext::Device {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;  // what is drawn into; multisampled when `samples` > 1
    GLuint color = 0;
    GLuint depth = 0;
    GLuint resolveFramebuffer = 0;  // single-sampled copy read back, when multisampling
    GLuint resolveColor = 0;
    int samples = 0;
};

namespace {

// Writes the low 16 bits as four digits, highest first, which covers EGL and GL error codes:
// 0x3003 gives "0x3003".
std::string Hex(EGLint code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += kDigits[(code >> shift) & 0xF];
    }
    return text;
}

// Compares whole space-separated names, because a plain substring search would also accept a
// longer name that contains this one. A null list, which EGL returns when the query fails, counts
// as empty.
bool HasExtension(const char* list, std::string_view name) {
    if (list == nullptr) {
        return false;
    }
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return false;
}

EGLDisplay SurfacelessDisplay() {
    // Extensions of EGL itself, as opposed to those of a display, are queried with no display.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        return EGL_NO_DISPLAY;
    }
    // The extension is checked before this lookup because eglGetProcAddress may return a non-null
    // pointer for a function that is not supported.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

OffscreenContext::OffscreenContext(glm::ivec2 size, Log& log)
    : device_(std::make_unique<Device>()), size_(size), log_(log) {}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(glm::ivec2 size, Log& log, int samples) {
    const std::string failed = "No offscreen GLES 3 context: ";
    if (size.x <= 0 || size.y <= 0) {
        log.Error(failed + "the frame size " + std::to_string(size.x) + "x" +
                  std::to_string(size.y) + " is empty.");
        return nullptr;
    }
    // From here on an early return destroys the half-built object; its destructor does nothing
    // while no context exists.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext(size, log));
    Device& device = *context->device_;

    device.display = SurfacelessDisplay();
    if (device.display == EGL_NO_DISPLAY) {
        log.Error(failed + "EGL has no surfaceless platform on this machine.");
        return nullptr;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(device.display, &major, &minor) != EGL_TRUE) {
        log.Error(failed + "EGL did not initialise (" + Hex(eglGetError()) + ").");
        device.display = EGL_NO_DISPLAY;
        return nullptr;
    }
    // Selects the API that eglCreateContext makes a context for, so it must come before that call.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        log.Error(failed + "EGL has no OpenGL ES (" + Hex(eglGetError()) + ").");
        return nullptr;
    }
    // Nothing is drawn to an EGL surface (the frame buffer is our own), but a configuration
    // must name some surface type: the surfaceless platform offers pixel buffers.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // The call also succeeds when nothing matches, hence the separate test of the count.
    if (eglChooseConfig(device.display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
        configCount == 0) {
        log.Error(failed + "no EGL configuration renders OpenGL ES 3.");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    device.context = eglCreateContext(device.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (device.context == EGL_NO_CONTEXT) {
        log.Error(failed + "the context could not be created (" + Hex(eglGetError()) + ").");
        return nullptr;
    }
    // Without a surface there is no default frame buffer, so nothing can be drawn until
    // CreateFramebuffer has run. The GL calls below need the context to be current.
    if (eglMakeCurrent(device.display, EGL_NO_SURFACE, EGL_NO_SURFACE, device.context) !=
        EGL_TRUE) {
        log.Error(failed + "the context could not be made current (" + Hex(eglGetError()) + ").");
        return nullptr;
    }
    if (const GLubyte* name = glGetString(GL_RENDERER)) {
        context->rendererName_ = reinterpret_cast<const char*>(name);
    }
    if (!context->CreateFramebuffer(samples)) {
        log.Error(failed + "the " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                  " frame buffer could not be made.");
        return nullptr;
    }
    return context;
}

bool OffscreenContext::CreateFramebuffer(int samples) {
    Device& device = *device_;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request of 1 or less turns multisampling off, and a larger one is capped by the device: 8
    // becomes 4 where the maximum is 4.
    device.samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;

    glGenRenderbuffers(1, &device.color);
    glBindRenderbuffer(GL_RENDERBUFFER, device.color);
    // With 0 samples this allocates ordinary single-sampled storage, so one path serves both
    // cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, device.samples, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &device.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, device.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, device.samples, GL_DEPTH24_STENCIL8, size_.x,
                                     size_.y);
    glGenFramebuffers(1, &device.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, device.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, device.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              device.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // glReadPixels refuses a multisampled frame buffer, so a plain colour copy is needed to read
    // from. It has no depth, as only colour is resolved.
    if (complete && device.samples > 1) {
        glGenRenderbuffers(1, &device.resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, device.resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
        glGenFramebuffers(1, &device.resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, device.resolveFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  device.resolveColor);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Drawing must continue in the main frame buffer, not in the copy.
        glBindFramebuffer(GL_FRAMEBUFFER, device.framebuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // A context first made current without a surface starts with an empty viewport, which would
    // clip everything away.
    glViewport(0, 0, size_.x, size_.y);
    // The error check catches a failed storage allocation as well as an incomplete frame buffer.
    return complete && glGetError() == GL_NO_ERROR;
}

OffscreenContext::~OffscreenContext() {
    Device& device = *device_;
    if (device.context == EGL_NO_CONTEXT) {
        return;
    }
    // GL objects can only be deleted while their context is current; if that fails, destroying the
    // context is left to release them.
    if (eglMakeCurrent(device.display, EGL_NO_SURFACE, EGL_NO_SURFACE, device.context) ==
        EGL_TRUE) {
        const GLuint framebuffers[] = {device.framebuffer, device.resolveFramebuffer};
        const GLuint renderbuffers[] = {device.color, device.depth, device.resolveColor};
        glDeleteFramebuffers(2, framebuffers);
        glDeleteRenderbuffers(3, renderbuffers);
    }
    // A context that is still current would only be marked for destruction. Afterwards the thread
    // has no current context, so any other one must be made current again.
    eglMakeCurrent(device.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(device.display, device.context);
}

bool OffscreenContext::MakeCurrent() {
    Device& device = *device_;
    if (eglMakeCurrent(device.display, EGL_NO_SURFACE, EGL_NO_SURFACE, device.context) !=
        EGL_TRUE) {
        log_.Error("The offscreen context could not be made current (" + Hex(eglGetError()) + ").");
        return false;
    }
    // Binds the main frame buffer again in case other code left a different one bound. The
    // viewport is left as it is.
    glBindFramebuffer(GL_FRAMEBUFFER, device.framebuffer);
    return true;
}

unsigned OffscreenContext::framebuffer() const {
    return device_->framebuffer;
}

// Needs the context to be current. On failure the frame has already been resized, so its pixels
// must not be used. Old errors are drained at most 16 times, so a context that keeps reporting one
// cannot hang the loop.
bool OffscreenContext::ReadPixels(FramePixels& frame) {
    Device& device = *device_;
    // Errors of earlier drawing are the renderer's to report, not the read's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLuint source = device.framebuffer;
    if (device.samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, device.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, device.resolveFramebuffer);
        // Resolving requires equal rectangles and matching colour formats, which is why both
        // buffers use size_ and GL_RGBA8.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = device.resolveFramebuffer;
    }
    frame.width = size_.x;
    frame.height = size_.y;
    // GL writes straight into this memory, so it must be large enough beforehand: 1080 x 1920
    // pixels take 8,294,400 bytes.
    frame.rgba.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    // Rows must follow each other without padding, as FramePixels::At assumes. An alignment of 8
    // would pad a row of 3 pixels from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // Comes before the error test, so drawing can go on in the main frame buffer whether or not
    // the read succeeded.
    glBindFramebuffer(GL_FRAMEBUFFER, device.framebuffer);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log_.Error("Reading the offscreen frame back failed (GL error " +
                   Hex(static_cast<EGLint>(error)) + ").");
        return false;
    }
    return true;
}

bool OffscreenContext::SavePng(const std::filesystem::path& file) {
    // scratch_ keeps its storage between calls, so saving frames repeatedly need not allocate each
    // time. When the read fails, WritePng is not called.
    if (!ReadPixels(scratch_)) {
        log_.Error("Cannot write " + file.string() + ": the frame could not be read back.");
        return false;
    }
    return WritePng(file, scratch_, log_);
}

}  // namespace engine
