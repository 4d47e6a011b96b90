#pragma once

namespace engine {

// Work the frame loop hands to the layers above the scene: the pointer dispatch runs right after
// input is polled, drawing at the very end of the frame. Installed with Engine::AddFramePasses.
class FramePasses {
public:
    virtual ~FramePasses() = default;
    virtual void AfterInput() {}
    virtual void EndOfFrame() {}
};

}  // namespace engine
