#pragma once

#include <glm/vec3.hpp>

#include "engine/runtime/PerEngine.h"
#include "engine/scene/Component.h"

namespace Trickfield {

// Reads the accelerometer through the game manager's per-frame hook: reports a shake while one
// is awaited, and publishes the raw acceleration every frame for the balance and the horse.
class InputDetector : public engine::Component {
public:
    // Kept by the running engine, as every static event of the game is.
    static inline engine::PerEngineEvent<> OnDeviceShake;
    static inline engine::PerEngineEvent<glm::vec3> OnTilt;

    // In g; a reading at least this strong is a shake.
    float ShakeDetectionThreshold = 2.0f;
    // Seconds of unscaled time between two reported shakes.
    float MinShakeInterval = 0.5f;
    float sqrShakeDetectionThreshold = 0.0f;
    float timeSinceLastShake = 0.0f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnFrame();
    void DetectShake();

    engine::EventToken frameToken_ = 0;
};

}  // namespace Trickfield
