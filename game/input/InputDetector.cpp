/*
 * Hooks into the game manager's frame event from Start to OnDestroy, and on each frame checks for
 * an awaited shake and then passes on the tilt.
 */
#include "game/input/InputDetector.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"

namespace Trickfield {

void InputDetector::Start() {
    // The callback captures this, so OnDestroy has to remove it by the token kept here.
    frameToken_ = GameManager::UpdateHandler.Add([this] { OnFrame(); });
    // Squared once, so later changes to ShakeDetectionThreshold have no effect; 2.0 gives 4.0.
    sqrShakeDetectionThreshold = ShakeDetectionThreshold * ShakeDetectionThreshold;
}

void InputDetector::OnDestroy() {
    GameManager::UpdateHandler.Remove(frameToken_);
    frameToken_ = 0;
}

void InputDetector::OnFrame() {
    if (SwipeController::expectedInput == InputAction::shake) {
        DetectShake();
    }
    if (OnTilt.HasSubscribers()) {
        OnTilt.Raise(input().acceleration());
    }
}

// Squared lengths spare the square root; unscaled time keeps the interval the same while the
// game is slowed down or stopped.
void InputDetector::DetectShake() {
    const glm::vec3 acceleration = input().acceleration();
    const float now = static_cast<float>(time().unscaledTime());
    if (glm::dot(acceleration, acceleration) >= sqrShakeDetectionThreshold &&
        now >= timeSinceLastShake + MinShakeInterval) {
        if (OnDeviceShake.HasSubscribers()) {
            OnDeviceShake.Raise();
        }
        // Holds a moment, not a duration: with an interval of 0.5, a shake at 3.0 blocks others
        // until 3.5.
        timeSinceLastShake = now;
    }
}

}  // namespace Trickfield
