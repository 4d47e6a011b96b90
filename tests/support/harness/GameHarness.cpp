/*
 * Builds a playable run of the game on an engine without a device and drives it for tests. Start
 * wires the engine, recorders, player driver and first scene together, and both the constructor
 * and Restart go through it. Input calls mostly pass to the player driver, while queries read the
 * live scene or the audio mixer's record. The engine owns the platform, render backend and
 * analytics recorder, so the plain pointers kept to them last only as long as that engine.
 */
#include "GameHarness.h"

#include "SceneActions.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/FrameRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/TextLabel.h"
#include "game/analytics/AnalyticsService.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"

namespace Trickfield {

namespace {

// Up is positive y. Diagonals are not normalised, so swipeUpRight gives (1, 1), about 1.41 long.
// Zero marks an action that is no swipe, which Swipe checks for.
glm::vec2 DirectionOf(InputAction action) {
    switch (action) {
        case InputAction::swipeUp:
            return {0.0f, 1.0f};
        case InputAction::swipeDown:
            return {0.0f, -1.0f};
        case InputAction::swipeLeft:
            return {-1.0f, 0.0f};
        case InputAction::swipeRight:
            return {1.0f, 0.0f};
        case InputAction::swipeUpLeft:
            return {-1.0f, 1.0f};
        case InputAction::swipeUpRight:
            return {1.0f, 1.0f};
        case InputAction::swipeDownLeft:
            return {-1.0f, -1.0f};
        case InputAction::swipeDownRight:
            return {1.0f, -1.0f};
        default:
            return {0.0f, 0.0f};
    }
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options) {
    Start();
}

// The player driver goes first because it was built on the engine and its platform. Resetting the
// engine here, before the members are destroyed, also keeps logLines_ alive for anything logged
// during teardown; it is declared after engine_ and would otherwise be gone first.
GameHarness::~GameHarness() {
    player_.reset();
    engine_.reset();
}

void GameHarness::Start() {
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform_ = platform.get();
    engine::EngineConfig config;
    config.dataFolder = dataFolder_.path();
    config.echoLog = false;
    config.debugBuild = options_.debugBuild;
    config.seed = options_.seed;
    // An empty function leaves whatever reader or writer the config already holds.
    if (options_.settingsReader) {
        config.settingsReader = options_.settingsReader;
    }
    if (options_.settingsWriter) {
        config.settingsWriter = options_.settingsWriter;
    }
    engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
    auto recording = std::make_unique<engine::RecordingBackend>();
    drawn_ = recording.get();
    engine_->AddFramePasses(std::make_unique<engine::PointerDispatch>(*engine_));
    engine_->AddFramePasses(
        std::make_unique<engine::FrameRenderer>(*engine_, std::move(recording)));
    // Restart reuses this object, so lines of the previous run are dropped before the new engine's
    // log is hooked up.
    logLines_.clear();
    engine_->log().messageReceived.Add([this](const std::string& message, const std::string&,
                                              engine::LogKind) { logLines_.push_back(message); });

    // The recorder is in place before the scene is built, so events sent during the build reach it
    // too.
    auto recorder = std::make_unique<AnalyticsRecorder>();
    analytics_ = recorder.get();
    engine_->Service<AnalyticsService>().Use(std::move(recorder));

    player_ = std::make_unique<engine::PlayerDriver>(*engine_, *platform_);
    player_->SetScreen(options_.screenWidth, options_.screenHeight, options_.dpi);
    // tilt_ outlives a Restart, while the driver is new and has to be told again.
    player_->Tilt(tilt_);

    if (options_.trueTypeFont) {
        engine_->Service<engine::FontService>().UseTrueType();
    }
    engine::SceneLoader& loader = engine_->sceneLoader();
    RegisterGameScenes(loader);
    // Asking for the splash when no start-up scene is registered falls back to the main scene.
    const bool splash = options_.startWithSplash && loader.Has(kStartUpSceneName);
    loader.BuildNow(engine_->scene(), splash ? kStartUpSceneName : kMainSceneName);
}

engine::Services& GameHarness::services() {
    return engine_->services();
}

engine::Scene& GameHarness::scene() {
    return engine_->scene();
}

GameManager& GameHarness::gameManager() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        throw std::logic_error("the game has no game manager (is the main scene loaded?)");
    }
    return *manager;
}

void GameHarness::Frames(int count) {
    player_->Steps(count);
}

void GameHarness::Seconds(double seconds) {
    player_->StepSeconds(seconds);
}

std::vector<engine::Button*> GameHarness::ActiveButtons(std::string_view name) const {
    return ActiveButtonsNamed(engine_->scene(), name);
}

// The index counts from 0 but the message counts from 1: index 2 with two buttons reports "button
// number 3". A successful click clears the earlier problem.
bool GameHarness::Click(std::string_view name, std::size_t index) {
    const std::vector<engine::Button*> buttons = player_->ButtonsNamed(name);
    if (index >= buttons.size()) {
        clickProblem_ = "no active, interactable button number " + std::to_string(index + 1) +
                        " on or below \"" + std::string(name) + "\"";
        return false;
    }
    // TapButton returns a problem text, or nothing when the tap went through.
    if (const auto problem = player_->TapButton(*buttons[index])) {
        clickProblem_ = *problem;
        return false;
    }
    clickProblem_.clear();
    return true;
}

void GameHarness::Back() {
    player_->Back();
}

void GameHarness::Focus(bool focused) {
    player_->Focus(focused);
}

void GameHarness::Pause(bool paused) {
    engine_->SetPaused(paused);
}

void GameHarness::Tilt(float x) {
    tilt_ = x;
    player_->Tilt(x);
}

void GameHarness::Swipe(InputAction direction) {
    const glm::vec2 step = DirectionOf(direction);
    if (step == glm::vec2(0.0f)) {
        throw std::invalid_argument("not a swipe direction");
    }
    player_->Swipe(step);
}

void GameHarness::Circle(bool counterClockwise) {
    player_->Circle(counterClockwise);
}

void GameHarness::Tap() {
    player_->Tap();
}

void GameHarness::Shake() {
    player_->Shake();
}

// The expected action is read once, before any input is given, since the input itself may change
// it. Whatever is not a circle, tap or shake goes to Swipe, which throws if it has no direction.
void GameHarness::DoExpected() {
    const InputAction expected = SwipeController::expectedInput.of(*engine_);
    switch (expected) {
        case InputAction::none:
            throw std::logic_error("the gameplay expects no input");
        case InputAction::swipeCircle:
        case InputAction::swipeCircleCC:
            Circle(expected == InputAction::swipeCircleCC);
            break;
        case InputAction::tap:
            Tap();
            break;
        case InputAction::shake:
            Shake();
            break;
        default:
            Swipe(expected);
            break;
    }
}

// The old engine is gone before Start creates the next, so two never share the data folder.
// References taken from the harness earlier, such as scene() or player(), dangle afterwards;
// options, tilt and stored files carry over.
void GameHarness::Restart() {
    player_.reset();
    engine_.reset();
    Start();
}

engine::SceneObject* GameHarness::FindActive(std::string_view name) const {
    return engine_->scene().Find(name);
}

engine::SceneObject* GameHarness::FindAny(std::string_view name) const {
    return engine_->scene().FindIncludingInactive(name);
}

// Only a label on the found object itself counts, not one on a child. An enabled label with empty
// text gives an empty string, not nothing.
std::optional<std::string> GameHarness::TextOf(std::string_view name) const {
    engine::SceneObject* object = FindActive(name);
    if (object == nullptr) {
        return std::nullopt;
    }
    engine::TextLabel* label = object->GetComponent<engine::TextLabel>();
    if (label == nullptr || !label->isActiveAndEnabled()) {
        return std::nullopt;
    }
    return label->text();
}

bool GameHarness::ShowsText(std::string_view text) const {
    for (engine::TextLabel* label : engine_->scene().FindObjectsOfType<engine::TextLabel>()) {
        if (label->isActiveAndEnabled() && label->text() == text) {
            return true;
        }
    }
    return false;
}

const std::vector<engine::AudioMixer::Played>& GameHarness::Sounds() {
    return engine_->Service<engine::AudioMixer>().played();
}

// Pass the size of Sounds() noted earlier: with 3 noted and 5 played now, entries 3 and 4 are
// returned. A value at or past the end gives an empty list.
std::vector<std::string> GameHarness::SoundsSince(std::size_t first) {
    std::vector<std::string> clips;
    const auto& played = Sounds();
    for (std::size_t i = first; i < played.size(); ++i) {
        clips.push_back(played[i].clip);
    }
    return clips;
}

}  // namespace Trickfield
