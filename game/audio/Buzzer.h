#pragma once

#include <string_view>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace Trickfield {

// The game's short buzzes of the phone, which the player can turn off in the settings.
class Buzzer {
public:
    // How long each answer buzzes, in milliseconds.
    static constexpr int kWrongGesture = 40;
    static constexpr int kFall = 120;

    static bool IsOn(const engine::SettingsStore& settings);
    static void SetOn(engine::SettingsStore& settings, bool on);
    // The settings button's label for the current choice.
    static std::string_view Label(bool on);

    // Buzzes for `milliseconds` unless the player turned buzzing off.
    static void Buzz(engine::Engine& engine, int milliseconds);
};

}  // namespace Trickfield
