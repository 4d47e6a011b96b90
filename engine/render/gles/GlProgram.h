#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// One linked shader program. Vertex inputs take their locations from the shader's own
// `layout(location = N)`, so nothing is bound by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the two stages; false, with the compiler's message in one error line
    // naming the program, when either does not build.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               Log& log);

    unsigned id() const { return program_; }
    // The location of a uniform, -1 when the shader has none of that name (GL ignores -1).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace engine
