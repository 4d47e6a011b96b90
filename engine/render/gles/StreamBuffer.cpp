#include "engine/render/gles/StreamBuffer.h"

#include <GLES3/gl3.h>

namespace engine {

StreamBuffer::StreamBuffer(unsigned target) : target_(target) {
    glGenBuffers(1, &buffer_);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::Upload(const void* data, std::size_t bytes) {
    glBindBuffer(target_, buffer_);
    if (bytes == 0) {
        return;
    }
    if (bytes > capacity_) {
        // Room for growth, so a list that gains a few elements does not reallocate each frame.
        capacity_ = bytes + bytes / 2;
    }
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
