#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/script/SteppedGame.h"

namespace engine {
class ScrollView;
}  // namespace engine

namespace sim {

// A stepped game whose player's hands are a `Hands` (the simulator's driver writing touches into
// the engine, or the window's event queue): every gesture of a script goes to them as it is.
template <typename Hands>
class HandsGame : public SteppedGame {
public:
    void Swipe(glm::vec2 direction) override { hands().Swipe(direction); }
    void Circle(bool counterClockwise) override { hands().Circle(counterClockwise); }
    void Tap() override { hands().Tap(); }
    void TapAt(glm::vec2 point) override { hands().TapAt(point); }
    void Hold(double seconds) override { hands().Hold(seconds); }
    void Drag(glm::vec2 from, glm::vec2 to, double seconds) override {
        hands().Drag(from, to, seconds);
    }
    std::optional<std::string> Scroll(const engine::ScrollView& view, float dy) override {
        return hands().Scroll(view, dy);
    }
    void Shake() override { hands().Shake(); }
    // Kept, so that a restarted game is tilted as before.
    void Tilt(float x) override {
        tilt_ = x;
        hands().Tilt(x);
    }
    void Back() override { hands().Back(); }
    void SetFocus(bool focused) override { hands().Focus(focused); }

protected:
    virtual Hands& hands() = 0;

    float tilt_ = 0.0f;
};

}  // namespace sim
