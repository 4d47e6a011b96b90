#include "game/gameplay/TimerScript.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Trickfield {

void TimerScript::Start() {
    timerImage = GetComponent<engine::Image>();
    if (timerImage == nullptr) {
        log().Error("TimerScript on '" + gameObject().name() + "' has no image to fill");
        return;
    }
    StopRoutine(sweep_);
    sweep_ = StartRoutine(TimerRoutine());
}

void TimerScript::OnEnable() {
    // Hiding the object stops the sweep and the first-frame set-up does not run twice, so a
    // ring that is shown again (the input-time indicator is, at every input) starts over here.
    if (timerImage != nullptr && gameObject().activeInHierarchy()) {
        StopRoutine(sweep_);
        sweep_ = StartRoutine(TimerRoutine());
    }
}

engine::Routine TimerScript::TimerRoutine() {
    // The loop runs inside one routine rather than starting a fresh one per sweep, so a sweep
    // costs no allocation; the fills and waits are the same.
    while (true) {
        float time = 1.0f;
        while (time >= 0.0f) {
            timerImage->SetFillAmount(time);
            time -= 0.01f;
            co_await engine::WaitSeconds(0.01);
        }
    }
}

}  // namespace Trickfield
