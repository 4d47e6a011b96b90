#pragma once

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Trickfield {

// A short sideways shake of the practice hint: the game read the player's gesture, but it was
// not the one asked for.
class HintShake : public engine::Component {
public:
    float duration = 0.3f;  // seconds, real time
    float reach = 28.0f;    // canvas units either way
    int swings = 3;

    // Starts the shake again from the start if it is still going.
    void Shake();
    bool isShaking() const { return shaking_; }

protected:
    void OnDisable() override;

private:
    engine::Routine Run();
    void Settle();

    engine::RoutineHandle run_;
    glm::vec3 rest_{0.0f};
    bool shaking_ = false;
};

}  // namespace Trickfield
