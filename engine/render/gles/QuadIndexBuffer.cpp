/*
 * Builds index data for whole quads ahead of need, so batches can draw any quad range up to the
 * reserved count from one buffer.
 */
#include "engine/render/gles/QuadIndexBuffer.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace engine {

QuadIndexBuffer::QuadIndexBuffer() {
    glGenBuffers(1, &buffer_);
}

QuadIndexBuffer::~QuadIndexBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void QuadIndexBuffer::Reserve(std::size_t quads) {
    if (quads <= quads_) {
        return;
    }
    // Capacity doubles from 1024, so a request for 3000 quads yields 4096 and later small
    // increases return early.
    std::size_t grown = quads_ == 0 ? 1024 : quads_;
    while (grown < quads) {
        grown *= 2;
    }
    std::vector<std::uint32_t> indices(grown * 6);
    for (std::size_t quad = 0; quad < grown; ++quad) {
        // Quad 2 starts at vertex 8 and gets the indices 8, 9, 10, 10, 9, 11.
        const auto first = static_cast<std::uint32_t>(quad * 4);
        std::uint32_t* six = &indices[quad * 6];
        six[0] = first;
        six[1] = first + 1;
        six[2] = first + 2;
        six[3] = first + 2;
        six[4] = first + 1;
        six[5] = first + 3;
    }
    // The element binding belongs to the bound vertex array: leave every array's own alone.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
    // The whole buffer is replaced, which keeps earlier quads' indices the same.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    quads_ = grown;
}

}  // namespace engine
