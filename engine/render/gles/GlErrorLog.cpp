/*
 * Turns GL's error flags and the renderer's own findings into log lines, both filtered through one
 * list of keys already seen. Check and Once share that list, so a text used as a key in one also
 * silences the other.
 */
#include "engine/render/gles/GlErrorLog.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

std::string_view ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "an unknown GL error";
    }
}

}  // namespace

bool GlErrorLog::Check(std::string_view where) {
    GLenum first = glGetError();
    if (first == GL_NO_ERROR) {
        return true;
    }
    // A lost context can keep answering with an error: take a few, not forever.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // The first error taken names the line; the ones drained after it are dropped. The result
    // stays false even when the log line is suppressed.
    if (!Reported(where)) {
        log_.Error("GL error " + std::string(ErrorName(first)) + " while " + std::string(where) +
                   " (reported once).");
    }
    return false;
}

void GlErrorLog::Once(std::string_view key, std::string_view message) {
    if (!Reported(key)) {
        log_.Warning(message);
    }
}

// Asking also marks the key as seen, so a second call with it gives true. The list keeps views,
// not copies, of the text.
bool GlErrorLog::Reported(std::string_view key) {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) {
        return true;
    }
    reported_.push_back(key);
    return false;
}

}  // namespace engine
