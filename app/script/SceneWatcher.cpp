/*
 * Turns changes in a running game into transcript lines by two routes. Store writes, log messages,
 * gestures and shakes arrive through subscriptions made in the constructor and are written as they
 * happen. The game state, panels, labels, the expected input and the played sounds are compared in
 * Poll with what the last call remembered, and a difference becomes a line. Both routes end in
 * Say, which adds the time. The remembered values live in the watcher, so a change that is undone
 * between two calls of Poll leaves no line.
 */
#include "app/script/SceneWatcher.h"

#include <charconv>
#include <string_view>
#include <typeinfo>

#include "app/script/Transcript.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/input/InputDetector.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/ListedPanels.h"
#include "game/ui/popup/GeneralPopUp.h"

namespace sim {

namespace {

// Without a precision, std::to_chars gives the shortest text that reads back as the same float, so
// 0.5 becomes "0.5". It writes no terminating zero, hence the length taken from `result.ptr`.
std::string Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The key must exist, because the result of KindOf is dereferenced unchecked; OnKeyChanged tests
// HasKey first.
std::string StoredValue(const engine::SettingsStore& store, const std::string& key) {
    switch (*store.KindOf(key)) {
        case engine::SettingsStore::Kind::Int:
            return std::to_string(store.GetInt(key));
        case engine::SettingsStore::Kind::Float:
            return Number(store.GetFloat(key));
        case engine::SettingsStore::Kind::String:
            break;
    }
    return Transcript::Quote(store.GetString(key));
}

// An empty result covers a missing key as well as one of another kind, since an empty optional
// also compares unequal to Kind::String.
std::optional<std::string> StoredTrickData(const engine::SettingsStore& store) {
    const std::string key(Trickfield::ConstantStorage::trickData);
    if (store.KindOf(key) != engine::SettingsStore::Kind::String) {
        return std::nullopt;
    }
    return store.GetString(key);
}

}  // namespace

// The four handlers capture `this`, so their tokens are kept for the destructor to remove.
SceneWatcher::SceneWatcher(engine::Engine& engine, Transcript& transcript, Now now, bool fullStore)
    : engine_(engine), transcript_(transcript), now_(std::move(now)), fullStore_(fullStore) {
    // Listening first: the store reports what it found wrong on loading at its first use, which
    // is the read of the saved trick list just below.
    // Information lines are the game's chatter; warnings and errors are worth seeing.
    logToken_ = engine_.log().messageReceived.Add(
        [this](const std::string& message, const std::string&, engine::LogKind kind) {
            if (kind != engine::LogKind::Log) {
                Say("log " + std::string(engine::LogKindName(kind)) + ": " + message);
            }
        });
    // The saved list is read before the key handler is added below, so it is the starting point
    // against which later writes are summed up.
    trickData_ = TrickDataSummary(StoredTrickData(engine.settings()));
    storeToken_ =
        engine_.settings().keyChanged.Add([this](const std::string& key) { OnKeyChanged(key); });
    gestureToken_ = Trickfield::SwipeController::InputEvent.of(engine_).Add(
        [this](Trickfield::InputAction action) {
            Say("gesture " + std::string(Trickfield::ToString(action)));
        });
    shakeToken_ =
        Trickfield::InputDetector::OnDeviceShake.of(engine_).Add([this] { Say("gesture shake"); });
}

// Uses `engine_` to unsubscribe, so the engine must outlive the watcher. A handler left behind
// would call into a destroyed object.
SceneWatcher::~SceneWatcher() {
    engine_.settings().keyChanged.Remove(storeToken_);
    engine_.log().messageReceived.Remove(logToken_);
    Trickfield::SwipeController::InputEvent.of(engine_).Remove(gestureToken_);
    Trickfield::InputDetector::OnDeviceShake.of(engine_).Remove(shakeToken_);
}

void SceneWatcher::Say(const std::string& text) {
    transcript_.Add(now_(), text);
}

bool SceneWatcher::IsWatchedForTexts(const std::string& panelClass) {
    return panelClass == "GamePlayScreen" || panelClass == "ResultScreen";
}

// The order here is the order of lines within a frame: a new state comes before the panels, and
// the sounds come last.
void SceneWatcher::Poll() {
    PollState();
    PollFactories();
    PollPrompt();
    PollSounds();
}

void SceneWatcher::PollPrompt() {
    const Trickfield::InputAction expected = Trickfield::SwipeController::expectedInput;
    if (expected == prompt_) {
        return;
    }
    // A change to `none` is remembered without a line, so tap, none, tap over three polls writes
    // the tap prompt twice.
    prompt_ = expected;
    if (expected != Trickfield::InputAction::none) {
        Say("prompt " + std::string(Trickfield::ToString(expected)));
    }
}

void SceneWatcher::PollState() {
    const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
    if (manager == nullptr) {
        // Forgetting the owner makes the next manager count as new, so its state is written even
        // when it equals the last one.
        stateOwner_ = nullptr;
        return;
    }
    if (manager != stateOwner_ && !trickData_.hasList()) {
        // A first run stores no list until the first save: compare that with the catalogue.
        trickData_.StartFrom(manager->availableTricks.trick);
    }
    if (manager != stateOwner_ || !state_ || *state_ != manager->gameState()) {
        stateOwner_ = manager;
        state_ = manager->gameState();
        Say("state " + std::string(Trickfield::ToString(*state_)));
    }
}

void SceneWatcher::PollFactories() {
    Trickfield::ForEachListedPanel(
        [this](Trickfield::PanelBase& panel, const char* kind) { PollPanel(panel, kind); });
}

// Panels are remembered by address, and `shown` starts as false: a panel first met hidden writes
// nothing, one first met shown gets its line at once.
void SceneWatcher::PollPanel(Trickfield::PanelBase& panel, const char* kind) {
    auto [it, added] = panels_.try_emplace(&panel);
    PanelSeen& seen = it->second;
    if (added || seen.ref.get() != &panel) {
        // A panel seen for the first time, or a new one where a destroyed one was.
        seen = PanelSeen{&panel, engine::ShortTypeName(typeid(panel)), false};
    }
    const std::string& className = seen.className;
    const bool shown = panel.gameObject().activeSelf();
    if (shown != seen.shown) {
        seen.shown = shown;
        std::string line = std::string(kind) + " " + className + (shown ? " shown" : " hidden");
        // The string_view makes this compare characters; two `const char*` would compare
        // addresses.
        if (shown && std::string_view(kind) == "popup") {
            line += PopupContent(panel);
        }
        Say(line);
    }
    // Runs after the "shown" line, so a screen's texts follow it. Texts changed while the screen
    // is hidden are noticed when it shows again.
    if (shown && IsWatchedForTexts(className)) {
        PollLabels(panel);
    }
}

// A GeneralPopUp gives its title and text by role, even when they are empty. Other popups give the
// non-empty labels found below them.
std::string SceneWatcher::PopupContent(Trickfield::PanelBase& panel) const {
    if (auto* general = dynamic_cast<Trickfield::GeneralPopUp*>(&panel)) {
        std::string content;
        if (general->titleText != nullptr) {
            content.append(" title ").append(Transcript::Quote(general->titleText->text()));
        }
        if (general->popUpText != nullptr) {
            content.append(" text ").append(Transcript::Quote(general->popUpText->text()));
        }
        return content;
    }
    std::string content;
    for (const engine::TextLabel* label :
         panel.gameObject().GetComponentsInChildren<engine::TextLabel>()) {
        if (!label->text().empty()) {
            content.append(" ").append(Transcript::Quote(label->text()));
        }
    }
    return content;
}

void SceneWatcher::PollLabels(Trickfield::PanelBase& panel) {
    for (engine::TextLabel* label :
         panel.gameObject().GetComponentsInChildren<engine::TextLabel>()) {
        auto [it, added] = labels_.try_emplace(label);
        LabelSeen& seen = it->second;
        // A different label now has this address. Clearing the entry keeps its text from being
        // compared with the old label's.
        if (!added && seen.ref.get() != label) {
            seen = LabelSeen{};
        }
        seen.ref = label;
        // A label met for the first time is written even when its text is empty.
        if (added || seen.text != label->text()) {
            seen.text = label->text();
            Say("text " + label->gameObject().Path() + " " + Transcript::Quote(seen.text));
        }
    }
}

// `soundsSeen_` is an index into the mixer's record, so a sound is written once. With 5 seen and a
// record of 2, the record must have restarted, and both entries are written.
void SceneWatcher::PollSounds() {
    const auto& played = engine_.Service<engine::AudioMixer>().played();
    if (played.size() < soundsSeen_) {
        soundsSeen_ = 0;  // the record was cleared
    }
    for (; soundsSeen_ < played.size(); ++soundsSeen_) {
        const engine::AudioMixer::Played& sound = played[soundsSeen_];
        // A one-shot counts as a sound even if it is marked as looping.
        std::string line = (sound.loop && !sound.oneShot ? "music " : "sound ") + sound.clip +
                           " on " + sound.channel + " volume " + Number(sound.volume);
        if (sound.oneShot) {
            line += " one-shot";
        }
        Say(line);
    }
}

// Runs during the store write itself, not in Poll. A key that is gone is handled first, because
// StoredValue needs one that exists.
void SceneWatcher::OnKeyChanged(const std::string& key) {
    const engine::SettingsStore& store = engine_.settings();
    if (!store.HasKey(key)) {
        if (FirstOfThisFrame(key, " deleted")) {
            Say("store " + key + " deleted");
        }
        return;
    }
    const std::string value = StoredValue(store, key);
    // Repeats are dropped before the trick list is summed up, so `trickData_` does not take in the
    // same write twice.
    if (!FirstOfThisFrame(key, " = " + value)) {
        return;
    }
    if (!fullStore_ && key == Trickfield::ConstantStorage::trickData &&
        store.KindOf(key) == engine::SettingsStore::Kind::String) {
        Say("store " + key + trickData_.Next(store.GetString(key)));
        return;
    }
    Say("store " + key + " = " + value);
}

// Writes that see the same `now_()` value count as one frame. Within it, values 1, 1, 2, 1 for a
// key give three lines: the second write repeats the last line, the fourth does not.
bool SceneWatcher::FirstOfThisFrame(const std::string& key, const std::string& line) {
    const double now = now_();
    if (now != storeLinesAt_) {
        storeLines_.clear();
        storeLinesAt_ = now;
    }
    auto [it, added] = storeLines_.try_emplace(key, line);
    if (!added && it->second == line) {
        return false;
    }
    it->second = line;
    return true;
}

}  // namespace sim
