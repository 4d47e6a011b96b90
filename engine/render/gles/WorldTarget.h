#pragma once

#include <glm/ext/vector_int2.hpp>

namespace engine {

// The frame buffer the 3D world is drawn into when it is drawn below the screen's resolution:
// colour and depth of the size asked for, multisampled when asked, then resolved and stretched
// into a rectangle of the frame buffer the frame is drawn into. Needs a current GLES 3 context.
class WorldTarget {
public:
    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    // Makes (or keeps) the buffers for `size` pixels and `samples` samples (0: none) and binds
    // them for drawing; false, with nothing bound, when GL refuses.
    bool Bind(glm::ivec2 size, int samples);
    // Puts what was drawn into the rectangle at (x, y) of `size` pixels of frame buffer `into`,
    // filtered, and leaves `into` bound.
    void Present(unsigned into, glm::ivec2 at, glm::ivec2 size);

    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }

private:
    void Release();

    glm::ivec2 size_{0};
    int samples_ = 0;
    unsigned drawBuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    unsigned resolveBuffer_ = 0;  // the multisampled picture resolved, at its own size
    unsigned resolveColor_ = 0;
};

}  // namespace engine
