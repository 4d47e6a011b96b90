#pragma once

namespace engine {

struct InputSnapshot;
class Scene;

// What the frame loop needs from the machine it runs on: this frame's input, and a place to show
// the frame. The headless backend (tests, the simulator) writes input from a script or a test.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void PollInput(InputSnapshot& snapshot) = 0;
    virtual void Present(Scene& /*scene*/) {}
};

}  // namespace engine
