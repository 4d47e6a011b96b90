#pragma once

#include <cstddef>

namespace engine {

// The index buffer every quad-built batch shares (UI, particles, trail segments): quad k is the
// two triangles (4k, 4k+1, 4k+2) and (4k+2, 4k+1, 4k+3) of its four corners, bottom-left,
// bottom-right, top-left, top-right. It only grows, so a steady frame never touches it.
class QuadIndexBuffer {
public:
    QuadIndexBuffer();
    ~QuadIndexBuffer();
    QuadIndexBuffer(const QuadIndexBuffer&) = delete;
    QuadIndexBuffer& operator=(const QuadIndexBuffer&) = delete;

    // Makes room for `quads` quads. When it grows it unbinds the vertex array: bind yours after.
    void Reserve(std::size_t quads);

    unsigned id() const { return buffer_; }
    std::size_t quads() const { return quads_; }

private:
    unsigned buffer_ = 0;
    std::size_t quads_ = 0;
};

}  // namespace engine
