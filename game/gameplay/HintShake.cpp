/*
 * Plays a damped sideways swing on the object's local position as a routine. Shake records the
 * resting position and starts Run, which moves the object each frame and ends in Settle; a restart
 * or a disable stops the routine and settles too.
 */
#include "game/gameplay/HintShake.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Trickfield {

void HintShake::Shake() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (shaking_) {
        StopRoutine(run_);
        // Puts the object back first, so the rest position read below is never a mid-swing one.
        Settle();
    }
    rest_ = transform().localPosition;
    shaking_ = true;
    run_ = StartRoutine(Run());
}

void HintShake::OnDisable() {
    if (shaking_) {
        StopRoutine(run_);
        Settle();
    }
}

void HintShake::Settle() {
    transform().localPosition = rest_;
    shaking_ = false;
}

engine::Routine HintShake::Run() {
    // Real time, so the answer is the same in the hoop's slow motion.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float share = elapsed / duration;
        const float swing =
            std::sin(share * static_cast<float>(swings) * 2.0f * std::numbers::pi_v<float>);
        // A quarter of the way through with the defaults, the sine of 1.5 pi is -1 and the offset
        // is 28 * 0.75 * -1 = -21.
        transform().localPosition = rest_ + glm::vec3(reach * (1.0f - share) * swing, 0.0f, 0.0f);
        co_await engine::NextFrame();
        elapsed += static_cast<float>(time().unscaledDeltaTime());
    }
    Settle();
}

}  // namespace Trickfield
