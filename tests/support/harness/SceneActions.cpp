/*
 * Finds and clicks buttons by object name, holds the Escape key down for a frame, and flattens
 * recorded analytics calls and played sounds into plain lists a test can compare. A click takes
 * its candidates from the button search, keeps the clickable ones and hands the chosen one to the
 * scene's event system. No state is kept between calls.
 */
#include "SceneActions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Trickfield {

std::vector<engine::Button*> ActiveButtonsNamed(const engine::Scene& scene, std::string_view name) {
    std::vector<engine::Button*> found;
    std::vector<engine::SceneObject*> below;
    for (engine::SceneObject* object : scene.InHierarchyOrder()) {
        if (object->name() != name) {
            continue;
        }
        below.clear();
        engine::Scene::AppendInHierarchyOrder(*object, true, below);
        for (engine::SceneObject* candidate : below) {
            engine::Button* button = candidate->GetComponent<engine::Button>();
            // An object of this name nested inside another is walked twice, once from each match,
            // so a button below both is added only the first time.
            if (button != nullptr && button->isActiveAndEnabled() &&
                std::find(found.begin(), found.end(), button) == found.end()) {
                found.push_back(button);
            }
        }
    }
    return found;
}

bool ClickButtonNamed(engine::Scene& scene, std::string_view name, std::size_t index) {
    std::vector<engine::Button*> buttons = ActiveButtonsNamed(scene, name);
    // Filtering comes before indexing, so an unclickable button takes up no index: of
    // [unclickable, A, B], index 1 is B.
    std::erase_if(buttons, [](const engine::Button* button) { return !button->IsClickable(); });
    if (index >= buttons.size()) {
        return false;
    }
    // Looked up only once a button is found: a missing button gives false even without an event
    // system, while a button that nothing could click throws.
    engine::EventSystem* events = engine::EventSystem::Find(scene);
    if (events == nullptr) {
        throw std::logic_error("the scene has no event system");
    }
    return events->Click(*buttons[index]);
}

void PressBack(engine::HeadlessPlatform& platform, const std::function<void()>& stepOneFrame) {
    platform.PressKey(engine::KeyCode::Escape);
    stepOneFrame();
    platform.ReleaseKey(engine::KeyCode::Escape);
}

std::vector<SentEvent> SentOf(const AnalyticsRecorder& recorder, AnalyticsRecorder::Kind kind) {
    std::vector<SentEvent> sent;
    for (const auto& call : recorder.calls) {
        if (call.kind != kind) {
            continue;
        }
        // A call with two context pairs gives two entries under the same name; one without pairs
        // gives none.
        for (const auto& [id, value] : call.contextData) {
            sent.push_back({call.name, id, value});
        }
    }
    return sent;
}

std::vector<std::string> OneShotClips(const engine::AudioMixer& mixer) {
    std::vector<std::string> clips;
    for (const auto& played : mixer.played()) {
        if (played.oneShot) {
            clips.push_back(played.clip);
        }
    }
    return clips;
}

}  // namespace Trickfield
