#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
}  // namespace engine

namespace Trickfield {

// Breathes a picture in and out: its scale and opacity swing between two values, once every
// `period` seconds of real time (a glow that invites a tap, the tap hint's ring).
class Pulse : public engine::Component {
public:
    engine::Image* image = nullptr;
    float period = 1.2f;
    float smallest = 0.92f;
    float largest = 1.08f;
    float faintest = 0.35f;
    float brightest = 0.9f;

protected:
    void OnEnable() override { phase_ = 0.0f; }
    void Update() override;

private:
    float phase_ = 0.0f;
};

}  // namespace Trickfield
