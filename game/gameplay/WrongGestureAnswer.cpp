#include "game/gameplay/WrongGestureAnswer.h"

#include "game/audio/AudioManager.h"
#include "game/audio/Buzzer.h"
#include "game/gameplay/HintShake.h"

namespace Trickfield {

bool WrongGestureAnswer::IsWrong(InputAction expected, InputAction received) {
    return expected != InputAction::none && received != InputAction::none && received != expected;
}

void WrongGestureAnswer::Give(engine::Engine& engine, AudioManager* audio, HintShake* hint) {
    if (hint != nullptr) {
        hint->Shake();
    }
    if (audio != nullptr) {
        audio->PlayOnshotAudiosSoftly(AudioTypes::Invalid_sound, kSoftness);
    }
    Buzzer::Buzz(engine, Buzzer::kWrongGesture);
}

}  // namespace Trickfield
