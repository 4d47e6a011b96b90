/*
 * Teach shows the object and sets a countdown in unscaled time; Update runs it down and hides the
 * object at zero.
 */
#include "game/gameplay/TiltLesson.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Trickfield {

void TiltLesson::Teach() {
    gameObject().SetActive(true);
    remaining_ = seconds;
}

void TiltLesson::Update() {
    remaining_ -= static_cast<float>(time().unscaledDeltaTime());
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        gameObject().SetActive(false);
    }
}

}  // namespace Trickfield
