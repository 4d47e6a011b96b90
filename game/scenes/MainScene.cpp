/*
 * Assembles the whole main scene in one pass, from the shared services up to the screens that use
 * them. The game manager, audio, event system and cameras come first, and references to them
 * travel in a SceneContext through the builder of each screen and popup. The builders append what
 * they make to the context's two lists, and the factories then take those lists over. The order of
 * calls therefore matters: a panel has to be built before the factories, and a service before the
 * context that refers to it.
 */
#include "game/scenes/MainScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AddAudioManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundTable.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressNotice.h"
#include "game/core/SavedTricks.h"
#include "game/input/InputDetector.h"
#include "game/input/SwipeController.h"
#include "game/scenes/AllTricksStatusScreenBuilder.h"
#include "game/scenes/GamePlayScreenBuilder.h"
#include "game/scenes/GeneralPopUpBuilder.h"
#include "game/scenes/HomeScreenBuilder.h"
#include "game/scenes/PracticeTrickPopUpBuilder.h"
#include "game/scenes/PracticeTricksScreenBuilder.h"
#include "game/scenes/ResultScreenBuilder.h"
#include "game/scenes/RoutienScreenBuilder.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/SettingsScreenBuilder.h"
#include "game/scenes/UiKit.h"
#ifdef HOOFSTRIDE_DEBUG_CONSOLE
#include "game/ui/console/Console.h"
#endif
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/theme/UiTheme.h"
#include "game/world/ScreenEffects.h"
#include "game/world/WorldAssets.h"

namespace Trickfield {

namespace {

// The authored catalogue, as the tool writes it; the game manager replaces it with saved progress.
Tricks LoadAuthoredCatalogue(engine::Engine& engine) {
    // Both failure paths log an error and return this catalogue with nothing read into it, so a
    // missing or unreadable file does not stop the scene from being built.
    Tricks tricks;
    const auto asset = engine.resources().Load<engine::TextAsset>("tricks");
    if (!asset) {
        engine.log().Error("The trick catalogue (assets/tricks.json) is missing");
        return tricks;
    }
    // The catalogue goes through the same reader as saved progress, so the authored file and the
    // save have to keep one format.
    Result<RootObject> read = ReadSavedTricks(asset->text);
    if (!read) {
        engine.log().Error("The trick catalogue (assets/tricks.json) is unusable: " + read.Error());
        return tricks;
    }
    // Moving `read` lets the trick list be taken out of the result instead of copied; `read` must
    // not be used after this. Nothing else in the root object is kept.
    tricks.trick = std::move(read).Value().trick;
    return tricks;
}

// Fills in the authored tricks straight away, so code that is handed the manager later in the
// build finds the catalogue in place.
GameManager& BuildGameManager(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("GameManager");
    GameManager& manager = object.AddComponent<GameManager>();
    manager.availableTricks = LoadAuthoredCatalogue(scene.engine());
    return manager;
}

// Needs the finished game manager, because the last step attaches the audio to it. The sound table
// is loaded before that, so the manager is never attached to audio whose table has not been read.
AudioManager& BuildAudio(engine::Scene& scene, GameManager& gameManager) {
    engine::SceneObject& object = scene.CreateObject("AudioManager");
    AudioManager& audio = AddAudioManager(object);
    engine::Engine& engine = scene.engine();
    LoadSoundTable(audio, engine.resources(), engine.log());
    audio.AttachTo(gameManager);
    return audio;
}

engine::Camera& BuildCamera(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("Main Camera");
    // Inside the ring, above the fence line; the ring builder gives it its framing of the horse.
    object.transform().localPosition = {0.0f, 3.3f, 0.0f};
    // The position has to be set first, since the direction is worked out from it. From a height
    // of 3.3 to a point 6 units away at 1.35, the view drops 1.95, which tilts it about 18 degrees
    // downwards.
    object.transform().LookAt({6.0f, 1.35f, 0.0f});
    return object.AddComponent<engine::Camera>();
}

// Makes the swipe recogniser with its trail as a child object, and a separate InputDetector. The
// trail is dressed first and then switched off, and the recogniser keeps a pointer to it so that
// it can be shown later.
void BuildInput(engine::Scene& scene, engine::Camera& camera, WorldAssets& assets) {
    engine::SceneObject& recognizer = scene.CreateObject("SwipeController");
    SwipeController& swipes = recognizer.AddComponent<SwipeController>();
    engine::SceneObject& trail = scene.CreateObject("swipeParticleEffect", &recognizer.transform());
    DressSwipeTrail(trail, assets);
    trail.SetActive(false);
    swipes.swipeParticleEffect = &trail;
    swipes.maincam = &camera;
    scene.CreateObject("InputDetector").AddComponent<InputDetector>();
}

// Makes a canvas that covers its whole area: the anchors run from corner to corner, and a zero
// sizeDelta adds no margin to them. The sorting order decides which canvas lies in front; the
// scene uses 0 for the main canvas, 1 for the menu and 20 for the notice.
engine::SceneObject& BuildCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
    engine::SceneObject& object = scene.CreateUIObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    engine::RectTransform& rect = *object.rectTransform();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return object;
}

// Compares the runtime class of each screen with a plain string and returns the first match, or
// null if there is none. The compiler cannot check the string: if the class were renamed and the
// text left alone, the lookup would quietly return null.
ScreenBase* FindScreen(const SceneContext& context, const std::string& className) {
    for (ScreenBase* screen : context.screens) {
        if (engine::ShortTypeName(typeid(*screen)) == className) {
            return screen;
        }
    }
    return nullptr;
}

// Created last, so that every panel they list exists when they set themselves up.
void BuildFactories(SceneContext& context) {
    engine::SceneObject& screens = context.scene.CreateObject("ScreenFactory");
    ScreenFactory& screenFactory = screens.AddComponent<ScreenFactory>();
    screenFactory.allPanels = context.screens;
    // Picked by class name rather than by position, so the order of the screen builders can change
    // without changing the default.
    screenFactory.defaultScreen = FindScreen(context, "HomeScreen");

    engine::SceneObject& popups = context.scene.CreateObject("PopupFactory");
    PopupFactory& popupFactory = popups.AddComponent<PopupFactory>();
    popupFactory.allPanels = context.popups;
}

// Above every screen and popup, hidden until there is something to say about saving.
void BuildProgressNotice(engine::Scene& scene) {
    constexpr int kAboveEverything = 20;
    // The component lives on its own object rather than on the canvas, because the canvas is what
    // gets switched off; the notice itself stays active and can switch it on again.
    engine::SceneObject& object = scene.CreateObject("ProgressNotice");
    ProgressNotice& notice = object.AddComponent<ProgressNotice>();
    engine::SceneObject& canvas = BuildCanvas(scene, "noticeCanvas", kAboveEverything);
    engine::SceneObject& box = UiKit::Box(canvas, "noticeBox", {0.5f, 0.9f}, {1000.0f, 260.0f});
    // Drawn only: touches go through to the screen beneath while it shows.
    UiKit::Panel(box, "noticeShade", {0.5f, 0.5f}, {1000.0f, 260.0f}, "notification");
    notice.label =
        &UiKit::Label(box, "noticeText", "", {0.5f, 0.5f}, {940.0f, 230.0f}, "panelBody");
    // The panel is the entire canvas, so a single switch shows or hides the shade and the text
    // together.
    notice.panel = &canvas;
    canvas.SetActive(false);
}

// Builds without Dear ImGui (the browser's) have no console.
void BuildConsole([[maybe_unused]] engine::Scene& scene) {
#ifdef HOOFSTRIDE_DEBUG_CONSOLE
    // The console needs both conditions: the macro at compile time and a debug build at run time.
    if (scene.services().application().isDebugBuild()) {
        scene.CreateObject("Console").AddComponent<Console>();
    }
#endif
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    // Held until the function returns, so the batch spans everything built below.
    auto batch = scene.BeginBatch();
    GameManager& gameManager = BuildGameManager(scene);
    AudioManager& audio = BuildAudio(scene, gameManager);
    engine::EventSystem& eventSystem =
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::Camera& camera = BuildCamera(scene);
    // Local to this function and lent by reference to the input and transition builders, so
    // nothing may hold on to it after the scene is built.
    WorldAssets assets(scene.engine());
    BuildInput(scene, camera, assets);

    engine::SceneObject& world = scene.CreateObject("world");
    engine::SceneObject& hudCanvas = BuildCanvas(scene, "mainCanvas", 0);
    engine::SceneObject& menuCanvas = BuildCanvas(scene, "menuCanvas", 1);
    gameManager.mainCanvas = hudCanvas.GetComponent<engine::Canvas>();
    // The camera that draws the menu canvas. It is switched on and off apart from the canvas
    // itself, so the screens on the canvas keep their own shown or hidden state.
    engine::SceneObject& menuCamera = scene.CreateObject("cameraObject");
    engine::Camera& menuView = menuCamera.AddComponent<engine::Camera>();
    menuView.drawsWorld = false;
    menuView.depth = 1;
    menuView.clearColor = scene.services().Service<UiTheme>().Color("background");
    menuCanvas.GetComponent<engine::Canvas>()->camera = &menuView;
    gameManager.cameraObject = &menuCamera;
    gameManager.screenTranstion = &BuildScreenTransition(scene, assets);

    // The values are matched to the members by position, so a change in the member order of
    // SceneContext has to be repeated here. The two empty braces start the lists of screens and
    // popups that the builders below fill.
    SceneContext context{scene,      gameManager, audio, eventSystem, camera,
                         menuCanvas, hudCanvas,   world, {},          {}};
    // Screens and popups, in the order the factories list them.
    BuildHomeScreen(context);
    BuildPracticeTricksScreen(context);
    BuildRoutienScreen(context);
    BuildGamePlayScreen(context);
    BuildResultScreen(context);
    BuildAllTricksStatusScreen(context);
    BuildSettingsScreen(context);
    BuildGeneralPopUp(context);
    BuildPracticeTrickPopUp(context);

    // Has to follow the last screen and popup builder, since the factories are given the lists as
    // they stand at this point.
    BuildFactories(context);
    BuildConsole(scene);
    BuildProgressNotice(scene);
}

}  // namespace Trickfield
