#pragma once

#include "engine/scene/Component.h"

namespace Trickfield {

// Turns an object about the screen's axis in real time: round and round (`Spin`, the circle
// hint's arrow) or to and fro (`Rock`, the tilt hint's phone).
class Turning : public engine::Component {
public:
    enum class Mode { Spin, Rock };

    Mode mode = Mode::Spin;
    float degrees = -120.0f;  // Spin: per second (negative: clockwise); Rock: the farthest turn
    float period = 1.4f;      // Rock only

protected:
    void OnEnable() override;
    void Update() override;

private:
    void TurnTo(float angle);

    float phase_ = 0.0f;
};

}  // namespace Trickfield
