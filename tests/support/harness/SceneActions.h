#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/AnalyticsRecorder.h"

namespace engine {
class AudioMixer;
class Button;
class HeadlessPlatform;
class Scene;
}  // namespace engine

namespace Trickfield {

// What a player's hands and a tester's eyes do on a scene, shared by the game harness and the
// smaller scene fixtures.

// The enabled buttons on, or below, the active live objects named `name`, in hierarchy order.
std::vector<engine::Button*> ActiveButtonsNamed(const engine::Scene& scene, std::string_view name);

// Clicks the `index`-th clickable one of those buttons straight through the scene's event
// system, for scenes without a drawn UI; false when there is no such button. (The game harness
// taps with a finger instead.)
bool ClickButtonNamed(engine::Scene& scene, std::string_view name, std::size_t index = 0);

// The device's back key, down for the one frame that `stepOneFrame` runs.
void PressBack(engine::HeadlessPlatform& platform, const std::function<void()>& stepOneFrame);

// Analytics events of one kind, one entry per context pair: (state or action, content id, value).
struct SentEvent {
    std::string name;
    std::string id;
    std::string value;
    bool operator==(const SentEvent&) const = default;
};
std::vector<SentEvent> SentOf(const AnalyticsRecorder& recorder, AnalyticsRecorder::Kind kind);

// Clip names of the one-shot sounds the mixer has recorded, oldest first.
std::vector<std::string> OneShotClips(const engine::AudioMixer& mixer);

}  // namespace Trickfield
