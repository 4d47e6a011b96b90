#pragma once

namespace engine {

class Engine;
struct InputSnapshot;

// The machine the game runs on: its window (or none), the event pump and the clock of one frame.
// It never draws; drawing goes through a render backend that receives the frame's draw list.
class Platform {
public:
    virtual ~Platform() = default;

    // Handles what happened to the app since the last frame: focus, pause, resize, a request to
    // quit. Calls the engine's SetFocused and SetPaused where the app's state changed.
    virtual void PumpEvents(Engine& /*engine*/) {}
    // This frame's input.
    virtual void PollInput(InputSnapshot& snapshot) = 0;
    // Real seconds since the previous frame began.
    virtual double FrameTime() { return 1.0 / 60.0; }
    // Shows the frame the render backend has drawn (swaps the window's buffers).
    virtual void EndFrame() {}
    // The player closed the window or the system asked the app to end.
    virtual bool quitRequested() const { return false; }
};

}  // namespace engine
