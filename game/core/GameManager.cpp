#include "game/core/GameManager.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/SavedTricks.h"

namespace Trickfield {

namespace {

constexpr double kUnloadDelaySeconds = 5.0;

// A stable name for a copy of unusable progress, so the same text is kept once, not once a start.
std::string UnusableProgressFileName(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "unusable-TrickData-%016llx.json",
                  static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace

void GameManager::Awake() {
    LoadData();
    if (instance == nullptr) {
        instance = this;
    }
}

void GameManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameManager::SetGameState(GameState state) {
    _gameState = state;
    if (audioManager != nullptr) {
        audioManager->UpdateBGM();
    }
}

void GameManager::LoadData() {
    engine::SettingsStore& store = engine().settings();
    const std::string trickDataKey(ConstantStorage::trickData);
    const std::string totalScoreKey(ConstantStorage::totalScore);
    bool restored = false;
    if (store.HasKey(trickDataKey)) {
        const std::string stored = store.GetString(trickDataKey);
        log().Info("kjdfhksdjhfkj  :" + stored);
        Result<RootObject> saved = ReadSavedTricks(stored);
        if (saved) {
            availableTricks.trick = std::move(saved).Value().trick;
            totalPoints = store.GetInt(totalScoreKey, 0);
            restored = true;
        } else {
            KeepUnusableProgress(stored, saved.Error());
        }
    }
    if (!restored) {
        availableTricks.ClearSavedData();
        if (store.HasKey(totalScoreKey)) {
            totalPoints = store.GetInt(totalScoreKey, totalPoints);
        }
    }
    SetScoreText(-1);
    LoadThumbnails();
}

void GameManager::KeepUnusableProgress(const std::string& text, const std::string& reason) {
    const std::filesystem::path folder = engine().application().persistentDataPath();
    const std::filesystem::path copy = folder / UnusableProgressFileName(text);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    const std::string where =
        out ? "kept in " + copy.string() : "could not be copied to " + copy.string();
    log().Error("Saved progress is unusable (" + reason +
                "); starting from the authored catalogue. "
                "The stored text was " +
                where);
}

void GameManager::SaveData() {
    const GameManager* source = instance != nullptr ? instance : this;
    engine::SettingsStore& store = engine().settings();
    store.SetString(std::string(ConstantStorage::trickData), ToSavedJson(source->availableTricks));
    store.SetInt(std::string(ConstantStorage::totalScore), totalPoints);
}

void GameManager::SetScoreText(int score) {
    if (scoreText != nullptr) {
        scoreText->SetText(std::to_string(score < 0 ? totalPoints : score));
    }
}

void GameManager::LoadThumbnails() {
    engine::Resources& resources = engine().resources();
    for (const Trick& trick : availableTricks.trick) {
        const std::string name(ToString(trick.trickType));
        allTrickThumbnails.push_back(resources.Load<engine::Sprite>(thumbnailPath + name));
        allTrickDisabledThumbnails.push_back(
            resources.Load<engine::Sprite>(disabledThumbnailPath + name));
    }
    Schedule("UnloadAssets", kUnloadDelaySeconds, [this] { UnloadAssets(); });
}

void GameManager::UnloadAssets() {
    engine().resources().UnloadUnusedAssets();
}

void GameManager::ClearAllChildren(engine::Transform& parent) {
    for (engine::Transform* child : parent.children()) {
        gameObject().scene().Destroy(child->gameObject());
    }
}

void GameManager::SwitchToCameraCanvas() {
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
        screenTranstion->Stop();
        screenTranstion->Play();
    }
}

void GameManager::Update() {
    if (UpdateHandler.HasSubscribers()) {
        UpdateHandler.Raise();
    }
    if (input().GetKeyDown(engine::KeyCode::Escape) && BackButtonClicked.HasSubscribers()) {
        BackButtonClicked.Raise();
    }
}

void GameManager::OnApplicationPause(bool paused) {
    engine().Service<engine::AudioMixer>().SetPaused(paused);
}

void GameManager::OnApplicationFocus(bool focused) {
    engine().Service<engine::AudioMixer>().SetPaused(!focused);
    if (ApplicationFocus.HasSubscribers()) {
        ApplicationFocus.Raise(focused);
    }
}

}  // namespace Trickfield
