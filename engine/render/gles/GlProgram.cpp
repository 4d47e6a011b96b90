/*
 * Builds a program from two shader sources in steps, compile, compile, link, where each failure
 * logs the driver's message and releases what was created so far. The new program replaces the
 * held one only after it has linked, and the destructor deletes whichever is held last.
 */
#include "engine/render/gles/GlProgram.h"

#include <GLES3/gl3.h>

#include <string>

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, so the buffer has room for it and the loop below trims
    // it off, along with trailing line breaks.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetShaderInfoLog(shader, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetProgramInfoLog(program, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

// The compiled shader, or 0 with the compiler's message in `error`.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The message has to be read before the shader is deleted.
        error = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      Log& log) {
    const std::string what = "The " + std::string(name) + " shader";
    std::string error;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        log.Error(what + "'s vertex stage does not compile: " + error);
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        // The vertex stage did compile, so it must be released here.
        glDeleteShader(vertex);
        log.Error(what + "'s fragment stage does not compile: " + error);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion; GL frees it once the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        log.Error(what + " does not link: " + ProgramLog(program));
        glDeleteProgram(program);
        return false;
    }
    // A failed rebuild returned earlier and leaves the old program usable. After a successful one,
    // uniform locations must be asked for again, since they belong to the deleted program.
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    program_ = program;
    return true;
}

// Needs a successful Build first: asking program 0 raises a GL error.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace engine
