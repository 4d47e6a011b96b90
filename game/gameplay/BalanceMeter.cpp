/*
 * Moves the rider's lean by a steady drift and the device's tilt, then shows it on the needle, in
 * the needle's colour and in the rider's body. Frame() first waits out the settling delay, then
 * updates the lean, has it shown and reports a fall. FindColourChanger() must have run before a
 * colour can show, and a missing needle or animator is skipped.
 */
#include "game/gameplay/BalanceMeter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

namespace {

constexpr float kDriftPerSecond = 1.2f;
constexpr float kMaxLean = 80.0f;

}  // namespace

void BalanceMeter::Switch(bool on) {
    on_ = on;
    if (handles_.needle != nullptr) {
        handles_.needle->gameObject().SetActive(on);
    }
}

void BalanceMeter::FindColourChanger() {
    if (handles_.needle != nullptr) {
        colourChanger_ = handles_.needle->gameObject().GetComponent<engine::AnimationController>();
    }
}

int BalanceMeter::Frame(float tiltX, float frameTime, float sixtieths) {
    if (handles_.settleDelay > 0.0f) {
        handles_.settleDelay -= frameTime;
        return 0;
    }
    // The drift pushes the same way as the tilt, so a level device still leans over slowly.
    autoMovement_ = tiltX < 0.0f ? kDriftPerSecond * frameTime : -kDriftPerSecond * frameTime;
    // A tiltX of 0.1 at sensitivity 10 over one sixtieth of a second takes 1 off the lean, and the
    // drift about 0.02 more.
    const float tilt = tiltX * sensitivity * sixtieths;
    float& lean = handles_.lean;
    lean = std::clamp(lean + autoMovement_ - tilt, -kMaxLean, kMaxLean);
    ShowLean();
    if (lean <= -fallingDownThreshold) {
        return 1;
    }
    return lean >= fallingDownThreshold ? -1 : 0;
}

void BalanceMeter::ShowLean() {
    // A lean of 22.5 against a threshold of 45 gives 0.5: the rider gets -0.5, the colour 0.5. The
    // threshold must not be zero.
    const float closeness = std::clamp(handles_.lean / fallingDownThreshold, -1.0f, 1.0f);
    if (handles_.riderAnimator != nullptr) {
        handles_.riderAnimator->SetFloat(RiderParameters::blend.name, -closeness);
    }
    if (colourChanger_ != nullptr) {
        colourChanger_->SetFloat("Blend", std::abs(closeness));
    }
    if (handles_.needle != nullptr) {
        handles_.needle->SetEulerAngles({0.0f, 0.0f, handles_.lean});
    }
}

void BalanceMeter::Centre() {
    if (colourChanger_ != nullptr) {
        colourChanger_->SetFloat("Blend", 0.0f);
    }
    handles_.lean = 0.0f;
    if (handles_.needle != nullptr) {
        handles_.needle->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace Trickfield
