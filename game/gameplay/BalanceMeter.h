#pragma once

namespace engine {
class AnimationController;
class Transform;
}  // namespace engine

namespace Trickfield {

// The balance meter: while it is on, the rider's lean drifts over by itself and the device's tilt
// pushes it back; the needle shows the lean, its colour how close she is to falling, and her
// body leans with it. Switched on, it first waits a moment (the settling delay) before it moves.
//
// The lean and the settling delay live in the ring, where the game's checks read them; the meter
// holds references to them and to the ring's needle and rider, which the builder sets later.
class BalanceMeter {
public:
    struct Handles {
        engine::Transform*& needle;
        engine::AnimationController*& riderAnimator;
        float& lean;
        float& settleDelay;
    };

    explicit BalanceMeter(Handles handles) : handles_(handles) {}

    bool on() const { return on_; }
    // Shows or hides the needle with the meter.
    void Switch(bool on);
    void Settle(float seconds) { handles_.settleDelay = seconds; }
    float lean() const { return handles_.lean; }

    // Takes the needle's colour from its animator; the needle may be missing.
    void FindColourChanger();
    // One frame with the meter on. `sixtieths` is the frame's real time in 60ths of a second.
    // Returns the side she falls to as the rider's fall direction (1 or -1), or 0 while she holds.
    int Frame(float tiltX, float frameTime, float sixtieths);
    // Back to the centre, colour and needle included.
    void Centre();

    // How hard the tilt pushes, and the lean at which she falls.
    float sensitivity = 10.0f;
    float fallingDownThreshold = 45.0f;

private:
    void ShowLean();

    Handles handles_;
    engine::AnimationController* colourChanger_ = nullptr;
    float autoMovement_ = 0.0f;
    bool on_ = false;
};

}  // namespace Trickfield
