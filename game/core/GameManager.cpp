/*
 * Loads the trick catalogue and the show points from the settings store on waking, writes them
 * back on request, and passes frame, back-key and focus callbacks on to subscribers. On load, the
 * stored trick text decides the path: text that can be restored replaces availableTricks,
 * otherwise the catalogue is reset; then the points are read, the score label is filled and
 * thumbnails are looked up by trick type. Text that is not usable as a whole is first copied to a
 * file, because a later save overwrites its settings key. The scene and UI pointers are optional
 * and checked before use.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Bits.h"
#include "engine/core/NumberText.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/core/SavedTricks.h"

namespace Trickfield {

namespace {

constexpr double kUnloadDelaySeconds = 5.0;

// A stable name for a copy of unusable progress, so the same text is kept once, not once a start.
std::string UnusableProgressFileName(const std::string& text) {
    // The hash depends on the text alone, so a later start with the same text arrives at the same
    // file. With its 16 zero-padded hex digits the name is 40 characters long, which fits the
    // buffer together with its terminator.
    const std::uint64_t hash = engine::Fnv1a64(text);
    char name[64];
    std::snprintf(name, sizeof name, "unusable-TrickData-%016llx.json",
                  static_cast<unsigned long long>(hash));
    return name;
}

// The first few reasons, so that one log line stays readable however much was set aside.
std::string Joined(const std::vector<std::string>& parts) {
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < parts.size() && i < kNamed; ++i) {
        text += (text.empty() ? "" : "; ") + parts[i];
    }
    // With 7 parts, five are written out and the tail reads "; and 2 more".
    if (parts.size() > kNamed) {
        text += "; and " + std::to_string(parts.size() - kNamed) + " more";
    }
    return text;
}

// A stored real number as whole show points, or nothing when it cannot be one.
std::optional<long long> WholePoints(double value) {
    // NaN and the infinities have no whole value, and casting them to an integer would be
    // undefined.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Beyond the range of int the value only needs to stay beyond it.
    const double held = std::clamp(value, -1e18, 1e18);
    // The limit of 1e18 lies inside the range of long long (about 9.2e18), so the cast is defined.
    // The fraction is dropped towards zero: 900.5 gives 900 and -0.5 gives 0.
    return static_cast<long long>(std::trunc(held));
}

// A stored text holding a number ("900", "900.5") as whole show points.
std::optional<long long> WholePoints(const std::string& text) {
    const std::optional<double> value = engine::ReadReal(text);
    return value ? WholePoints(*value) : std::nullopt;
}

}  // namespace

void GameManager::Awake() {
    LoadData();
    // The first manager to wake takes the slot; a later one still loads its own data but leaves
    // the registered one in place.
    if (instance.of(services()) == nullptr) {
        instance.of(services()) = this;
    }
}

void GameManager::OnDestroy() {
    // Only the registered manager empties the slot, so destroying another one does not unregister
    // it.
    if (instance.of(services()) == this) {
        instance.of(services()) = nullptr;
    }
}

void GameManager::SetGameState(GameState state) {
    // Stored before the event is raised: the event carries no argument, so a subscriber that asks
    // gameState() must already find the new state.
    _gameState = state;
    GameStateChanged.Raise();
}

void GameManager::LoadData() {
    engine::SettingsStore& store = services().settings();
    const std::string trickDataKey(ConstantStorage::trickData);
    if (store.HasKey(trickDataKey)) {
        const std::string stored = store.GetString(trickDataKey);
        log().Debug("kjdfhksdjhfkj  :" + stored);
        // A failed restore leaves availableTricks untouched, so the reset works on the catalogue
        // as it was before the attempt.
        if (!RestoreProgress(stored)) {
            availableTricks.ClearSavedData();
        }
        // With saved tricks present, missing points count as 0; without them, the branch below
        // keeps the total the component already holds.
        totalPoints = StoredTotalPoints(0);
    } else {
        availableTricks.ClearSavedData();
        totalPoints = StoredTotalPoints(totalPoints);
    }
    SetScoreText(-1);
    LoadThumbnails();
}

bool GameManager::RestoreProgress(const std::string& stored) {
    Result<RestoredProgress> restored = RestoreSavedProgress(availableTricks, stored);
    if (!restored) {
        // Building this message also writes the copy, since KeepUnusableProgress returns the
        // phrase that ends the sentence.
        log().Error("Saved progress is unusable (" + restored.Error() +
                    "); starting from the authored catalogue. The stored text was " +
                    KeepUnusableProgress(stored));
        return false;
    }
    // This reference points into restored, so it must not be read after the move further down.
    const RestoredProgress& progress = restored.Value();
    // With 9 records kept and 2 set aside, the log says "9 of 11".
    if (!progress.whole) {
        log().Error("Saved progress is partly unusable (" + Joined(progress.setAside) +
                    "); the progress of " + std::to_string(progress.kept) + " of " +
                    std::to_string(progress.kept + progress.setAside.size()) +
                    " saved tricks was kept and the others start afresh. The stored text was " +
                    KeepUnusableProgress(stored));
    }
    availableTricks = std::move(restored).Value().tricks;
    return true;
}

// Reads by the kind that is stored, because the total may be held as an integer, a real number or
// a text. Each case sets the points and a description for the log; points stays empty when the
// value is not a usable number.
int GameManager::StoredTotalPoints(int absent) {
    const engine::SettingsStore& store = services().settings();
    const std::string key(ConstantStorage::totalScore);
    const auto kind = store.KindOf(key);
    if (!kind) {
        return absent;
    }
    std::optional<long long> points;
    std::string stored;
    switch (*kind) {
        case engine::SettingsStore::Kind::Int:
            points = store.GetInt(key);
            stored = std::to_string(*points);
            break;
        case engine::SettingsStore::Kind::Float: {
            const float value = store.GetFloat(key);
            points = WholePoints(static_cast<double>(value));
            stored = "the real number " + engine::ShortestText(value);
            break;
        }
        case engine::SettingsStore::Kind::String:
            // The raw text must be parsed before the variable is reused for the quoted
            // description.
            stored = store.GetString(key);
            points = WholePoints(stored);
            stored = "the text \"" + stored + "\"";
            break;
    }
    if (!points) {
        log().Warning("The stored show points (" + stored +
                      ") cannot be read as show points; the total starts at 0.");
        return 0;
    }
    // Clamped while still a long long, so the narrowing at the end cannot overflow and the
    // comparison shows whether the value changed: -20 becomes 0, and 3000000000 becomes
    // 2147483647.
    const long long held = std::clamp<long long>(*points, 0, std::numeric_limits<int>::max());
    if (held != *points) {
        log().Warning("The stored show points (" + stored + ") are out of range; the total is " +
                      std::to_string(held) + ".");
    } else if (*kind != engine::SettingsStore::Kind::Int) {
        log().Warning("The stored show points were " + stored + "; the total is read as " +
                      std::to_string(held) + ".");
    }
    return static_cast<int>(held);
}

std::string GameManager::KeepUnusableProgress(const std::string& text) {
    const std::filesystem::path copy =
        services().application().persistentDataPath() / UnusableProgressFileName(text);
    // Synced to disk before anything else is saved, so the next save cannot take the only copy.
    std::string error;
    // A failed copy does not stop loading; the returned phrase carries the error into the caller's
    // log line.
    if (engine::WriteFileAtomically(copy, text, error)) {
        return "kept in " + copy.string();
    }
    return "could not be copied to " + copy.string() + " (" + error + ")";
}

void GameManager::SaveData() {
    const GameManager* own = instance.of(services());
    const GameManager* source = own != nullptr ? own : this;
    engine::SettingsStore& store = services().settings();
    store.SetString(std::string(ConstantStorage::trickData), ToSavedJson(source->availableTricks));
    store.SetInt(std::string(ConstantStorage::totalScore), totalPoints);
}

void GameManager::SetScoreText(int score) {
    if (scoreText != nullptr) {
        // Any negative score means "show the current total"; 0 is shown as 0.
        scoreText->SetText(std::to_string(score < 0 ? totalPoints : score));
    }
}

void GameManager::LoadThumbnails() {
    engine::Resources& resources = services().resources();
    for (const Trick& trick : availableTricks.trick) {
        const std::string name(ToString(trick.trickType));
        // Each trick adds one sprite to both lists, so an index refers to the same trick in each.
        allTrickThumbnails.push_back(resources.Load<engine::Sprite>(thumbnailPath + name));
        allTrickDisabledThumbnails.push_back(
            resources.Load<engine::Sprite>(disabledThumbnailPath + name));
    }
    Schedule("UnloadAssets", kUnloadDelaySeconds, [this] { UnloadAssets(); });
}

void GameManager::UnloadAssets() {
    services().resources().UnloadUnusedAssets();
}

void GameManager::ClearAllChildren(engine::Transform& parent) {
    for (engine::Transform* child : parent.children()) {
        gameObject().scene().Destroy(child->gameObject());
    }
}

void GameManager::SwitchToCameraCanvas() {
    // Each pointer is tested on its own, so a missing camera does not keep the canvas from
    // switching.
    if (cameraObject != nullptr) {
        cameraObject->SetActive(true);
    }
    if (mainCanvas != nullptr) {
        mainCanvas->SetEnabled(false);
    }
}

void GameManager::SwitchToNormalCanvas() {
    if (cameraObject != nullptr) {
        cameraObject->SetActive(false);
    }
    if (mainCanvas != nullptr) {
        mainCanvas->SetEnabled(true);
    }
}

void GameManager::PlayScreenTransition() {
    if (screenTranstion != nullptr) {
        // A run still in progress is ended before the new one begins.
        screenTranstion->Stop();
        screenTranstion->Play();
    }
}

void GameManager::Update() {
    // Frame subscribers run before back-key subscribers within the same frame.
    if (UpdateHandler.HasSubscribers()) {
        UpdateHandler.Raise();
    }
    if (input().GetKeyDown(engine::KeyCode::Escape) && BackButtonClicked.HasSubscribers()) {
        BackButtonClicked.Raise();
    }
}

void GameManager::OnApplicationPause(bool paused) {
    services().Service<engine::AudioMixer>().SetPaused(paused);
}

void GameManager::OnApplicationFocus(bool focused) {
    // The mixer flag is the opposite of focus, and it is set before subscribers hear of the
    // change.
    services().Service<engine::AudioMixer>().SetPaused(!focused);
    if (ApplicationFocus.HasSubscribers()) {
        ApplicationFocus.Raise(focused);
    }
}

}  // namespace Trickfield
