#pragma once

#include <cstddef>

namespace engine {

// A GL buffer refilled every frame. Each upload orphans the old storage (so the driver never
// waits for last frame's drawing) and grows it only when a frame needs more than ever before.
class StreamBuffer {
public:
    // `target`: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    explicit StreamBuffer(unsigned target);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds the buffer and replaces its contents with `bytes` bytes from `data`.
    void Upload(const void* data, std::size_t bytes);

    unsigned id() const { return buffer_; }
    std::size_t capacity() const { return capacity_; }

private:
    unsigned target_;
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
