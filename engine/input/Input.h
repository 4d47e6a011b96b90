#pragma once

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/InputSnapshot.h"

namespace engine {

// Read access to this frame's input. The frame loop replaces the snapshot once per frame, before
// any component runs.
class Input {
public:
    void SetSnapshot(const InputSnapshot& snapshot) { snapshot_ = snapshot; }
    const InputSnapshot& snapshot() const { return snapshot_; }

    std::size_t touchCount() const { return snapshot_.touchCount; }
    // The touch at index (0 <= index < touchCount()).
    const Touch& GetTouch(std::size_t index) const { return snapshot_.touches.at(index); }

    bool GetKeyDown(int keyCode) const;
    bool GetKey(int keyCode) const;

    bool GetPointerDown() const { return snapshot_.pointer.down; }
    bool GetPointer() const { return snapshot_.pointer.held; }
    bool GetPointerUp() const { return snapshot_.pointer.up; }
    glm::vec2 pointerPosition() const { return snapshot_.pointer.position; }

    glm::vec3 acceleration() const { return snapshot_.acceleration; }
    int screenWidth() const { return snapshot_.screenWidth; }
    int screenHeight() const { return snapshot_.screenHeight; }
    float dpi() const { return snapshot_.dpi; }
    const ScreenInsets& safeArea() const { return snapshot_.safeArea; }
    RuntimePlatform platform() const { return snapshot_.platform; }

private:
    InputSnapshot snapshot_;
};

}  // namespace engine
