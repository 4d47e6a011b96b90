#pragma once

#include "engine/scene/Component.h"

namespace Trickfield {

// The tilt mark of the balancing lesson: shown for a few seconds of real time, then gone. Left
// behind by a screen that closed in the meantime, it does not come back with the screen.
class TiltLesson : public engine::Component {
public:
    float seconds = 4.0f;

    void Teach();
    bool isTeaching() const { return remaining_ > 0.0f; }

protected:
    void OnDisable() override { remaining_ = 0.0f; }
    void Update() override;

private:
    float remaining_ = 0.0f;
};

}  // namespace Trickfield
