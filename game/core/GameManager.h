#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "game/core/AllEnums.h"
#include "game/core/Tricks.h"

namespace engine {
class Canvas;
class ParticleEffect;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace Trickfield {

class AudioManager;

// The heart of the main scene: the trick catalogue and the show points with their saving, the
// game state, the trick thumbnails, the score label, the canvas switch, and the per-frame and
// back-key hooks that other components subscribe to.
class GameManager : public engine::Component {
public:
    static GameManager* GetInstance() { return instance; }

    // Raised every frame, for components that the engine does not update themselves.
    static inline engine::Event<> UpdateHandler;
    // Raised when the back key goes down.
    static inline engine::Event<> BackButtonClicked;

    engine::Event<bool> ApplicationFocus;
    Tricks availableTricks;
    AudioManager* audioManager = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> allTrickThumbnails;
    std::vector<std::shared_ptr<engine::Sprite>> allTrickDisabledThumbnails;
    engine::TextLabel* scoreText = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    engine::ParticleEffect* screenTranstion = nullptr;
    int totalPoints = 250;
    std::string thumbnailPath = "Thumbnails/";
    std::string disabledThumbnailPath = "ThumbnailsDisabled/";

    GameState gameState() const { return _gameState; }
    // Stores the state and lets the audio manager pick the music for it.
    void SetGameState(GameState state);

    void LoadData();
    void SaveData();
    void SetScoreText(int score = -1);
    void LoadThumbnails();
    void UnloadAssets();
    void ClearAllChildren(engine::Transform& parent);
    void SwitchToCameraCanvas();
    void SwitchToNormalCanvas();
    void PlayScreenTransition();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    // Replaces the catalogue with stored progress: the whole list when it is usable, otherwise the
    // authored catalogue with the progress of every saved trick that can be read. False when
    // nothing could be kept. Whatever is set aside is kept in a copy and named in the log.
    bool RestoreProgress(const std::string& stored);
    // The show points in the store, held within 0 .. the 32-bit limit; `absent` without any.
    // A total stored as a real number or a text is read as whole points, with a log line.
    int StoredTotalPoints(int absent);
    // Keeps a copy of saved progress that cannot be used, so nothing the player had is lost, and
    // says where it went ("kept in ...").
    std::string KeepUnusableProgress(const std::string& text);

    static inline GameManager* instance = nullptr;

    GameState _gameState = GameState::MainMenu;
};

}  // namespace Trickfield
