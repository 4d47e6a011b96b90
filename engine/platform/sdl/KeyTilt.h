#pragma once

namespace engine {

// The sideways tilt of a phone played from the keyboard: holding the right key tips the device
// to the right (positive x, in g), the left key to the left, and letting go eases it back to
// level, so a tap of a key nudges the balance and a held key leans on it. The tilt approaches
// its target smoothly in real time, the same at any frame rate.
class KeyTilt {
public:
    // How far a held key tips the device. The balance adds ten degrees of lean per g each 60 Hz
    // frame, so a held key leans at 24 degrees a second: enough to catch a fall, not so much
    // that a tap throws her off.
    static constexpr float kFullTiltG = 0.04f;
    // Time for the tilt to cover two thirds of the way to where the keys point.
    static constexpr double kEaseSeconds = 0.12;

    void SetKeys(bool left, bool right) {
        left_ = left;
        right_ = right;
    }
    // Lets go of both keys at once and levels the device (the window lost focus).
    void Level();

    // Moves the tilt on by `seconds` of real time and returns it.
    float Advance(double seconds);
    float value() const { return value_; }

private:
    bool left_ = false;
    bool right_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
