#include "game/scenes/LoadingSceneBuilder.h"

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/scenes/UiKit.h"
#include "game/screens/LoadingScene.h"

namespace Trickfield {

namespace {

// The horse greets the player as the splash gives way to the loading bar.
constexpr std::string_view kStartUpSound = "Audio/Effects/Horse_neigh";

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    engine::SceneObject& splash = UiKit::Stretch(canvas, "splashScreen");
    splash.AddComponent<engine::Image>();
    UiKit::Label(splash, "titleText", "Hoofstride", {0.5f, 0.6f});
    engine::TextLabel& version =
        UiKit::Label(splash, "appVersion", "", {0.5f, 0.08f}, {400.0f, 80.0f});

    engine::SceneObject& panel = UiKit::Stretch(canvas, "loadingPanel");
    panel.AddComponent<engine::Image>();
    UiKit::Label(panel, "loadingText", "Loading...", {0.5f, 0.2f});
    engine::Slider& bar = UiKit::Box(panel, "loadingBar", {0.5f, 0.15f}, {800.0f, 40.0f})
                              .AddComponent<engine::Slider>();
    bar.interactable = false;  // it only shows the progress
    panel.SetActive(false);

    engine::SceneObject& holder = scene.CreateObject("LoadingScene");
    engine::AudioChannel& sound = holder.AddComponent<engine::AudioChannel>();
    sound.clip = scene.engine().resources().Load<engine::AudioClip>(
        kStartUpSound, engine::Resources::IfMissing::Warn);
    LoadingScene& loading = holder.AddComponent<LoadingScene>();
    loading.splashScreen = &splash;
    loading.loadingBar = &bar;
    loading.loadingPanel = &panel;
    loading.appVersion = &version;
    loading.loadScene = "MainScene";
}

}  // namespace Trickfield
