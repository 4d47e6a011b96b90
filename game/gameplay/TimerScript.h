#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}  // namespace engine

namespace Trickfield {

// A radial fill on its own object that sweeps from full to empty every ~1.01 s, over and over.
class TimerScript : public engine::Component {
public:
    engine::Image* timerImage = nullptr;

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine TimerRoutine();

    engine::RoutineHandle sweep_;
};

}  // namespace Trickfield
