/*
 * Both the hint and the audio are optional and a null one is skipped, while the buzz needs only
 * the engine and always goes out.
 */
#include "game/gameplay/WrongGestureAnswer.h"

#include "game/audio/AudioManager.h"
#include "game/audio/Buzzer.h"
#include "game/gameplay/HintShake.h"

namespace Trickfield {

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
