#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace Trickfield {

class AudioManager;
class HintShake;

// What a practising player sees, hears and feels when the game read a gesture that was not the
// one asked for: the hint shakes, the "invalid" sound plays softly and the phone gives a short
// buzz. The practice itself takes no notice of the gesture.
class WrongGestureAnswer {
public:
    // Share of the sound volume the answer plays at.
    static constexpr float kSoftness = 0.35f;
    static void Give(engine::Engine& engine, AudioManager* audio, HintShake* hint);
};

}  // namespace Trickfield
