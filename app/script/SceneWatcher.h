#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/script/TrickDataSummary.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/AllEnums.h"

namespace engine {
class Engine;
class TextLabel;
}  // namespace engine

namespace Trickfield {
class PanelBase;
}  // namespace Trickfield

namespace sim {

class Transcript;

// Looks at the running game after every frame and writes what changed to the transcript:
// screens and popups shown and hidden, the game state, the texts on the gameplay and result
// screens, the gestures the recogniser reported and the inputs the gameplay asks for, sounds and
// music, settings-store writes (a saved trick list summed up in one line unless `fullStore`) and
// the log's warnings and errors. It reads the game only from outside, through what the game
// already offers.
class SceneWatcher {
public:
    using Now = std::function<double()>;

    SceneWatcher(engine::Engine& engine, Transcript& transcript, Now now, bool fullStore = false);
    ~SceneWatcher();
    SceneWatcher(const SceneWatcher&) = delete;
    SceneWatcher& operator=(const SceneWatcher&) = delete;

    // Called once the engine is done with a frame (and once before the first).
    void Poll();

    // Writes a line stamped with the current simulated time.
    void Say(const std::string& text);

    // Screens whose label texts are followed as they change.
    static bool IsWatchedForTexts(const std::string& panelClass);

private:
    struct PanelSeen {
        engine::Ref<Trickfield::PanelBase> ref;
        std::string className;
        bool shown = false;
    };
    struct LabelSeen {
        engine::Ref<engine::TextLabel> ref;
        std::string text;
    };

    void PollFactories();
    void PollPanel(Trickfield::PanelBase& panel, const char* kind);
    void PollLabels(Trickfield::PanelBase& panel);
    void PollState();
    void PollSounds();
    void PollPrompt();
    void OnKeyChanged(const std::string& key);
    // False for a write that repeats the key's last line of this frame.
    bool FirstOfThisFrame(const std::string& key, const std::string& line);
    std::string PopupContent(Trickfield::PanelBase& panel) const;

    engine::Engine& engine_;
    Transcript& transcript_;
    Now now_;
    engine::EventToken storeToken_{};
    engine::EventToken logToken_{};
    engine::EventToken gestureToken_{};
    engine::EventToken shakeToken_{};
    bool fullStore_;
    TrickDataSummary trickData_;
    // The last store line of each key written at `storeLinesAt_`.
    std::map<std::string, std::string> storeLines_;
    double storeLinesAt_ = -1.0;
    Trickfield::InputAction prompt_ = Trickfield::InputAction::none;
    std::map<const Trickfield::PanelBase*, PanelSeen> panels_;
    std::map<const engine::TextLabel*, LabelSeen> labels_;
    std::optional<Trickfield::GameState> state_;
    const void* stateOwner_ = nullptr;
    std::size_t soundsSeen_ = 0;
};

}  // namespace sim
