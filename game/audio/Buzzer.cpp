/*
 * Gates each buzz on a stored setting that is read afresh every time, so a change made through
 * SetOn applies from the next Buzz call.
 */
#include "game/audio/Buzzer.h"

#include "engine/platform/Vibration.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ConstantStorage.h"

namespace Trickfield {

bool Buzzer::IsOn(const engine::SettingsStore& settings) {
    // A missing key counts as on, and so does any stored value other than 0.
    return settings.GetInt(ConstantStorage::vibrationOn, 1) != 0;
}

void Buzzer::SetOn(engine::SettingsStore& settings, bool on) {
    settings.SetInt(ConstantStorage::vibrationOn, on ? 1 : 0);
}

std::string_view Buzzer::Label(bool on) {
    return on ? "Vibration: On" : "Vibration: Off";
}

void Buzzer::Buzz(engine::Engine& engine, int milliseconds) {
    if (IsOn(engine.settings())) {
        engine.Service<engine::Vibration>().Buzz(milliseconds);
    }
}

}  // namespace Trickfield
