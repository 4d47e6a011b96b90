#include "game/scenes/LoadingSceneBuilder.h"

#include "engine/audio/AudioChannel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/scenes/UiKit.h"
#include "game/screens/LoadingScene.h"
#include "game/ui/theme/UiTheme.h"

namespace Trickfield {

void BuildLoadingScene(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    const UiTheme& theme = scene.services().Service<UiTheme>();
    engine::SceneObject& splash = UiKit::Stretch(canvas, "splashScreen");
    splash.AddComponent<engine::Image>().color = theme.Color("background");
    UiKit::Label(splash, "titleText", "Hoofstride", {0.5f, 0.6f}, {1000.0f, 160.0f}, "title");
    UiKit::Label(splash, "tagline", "Tricks on horseback", {0.5f, 0.54f}, {900.0f, 80.0f}, "small");
    engine::TextLabel& version =
        UiKit::Label(splash, "appVersion", "", {0.5f, 0.08f}, {600.0f, 80.0f}, "small");

    engine::SceneObject& panel = UiKit::Stretch(canvas, "loadingPanel");
    panel.AddComponent<engine::Image>().color = theme.Color("background");
    UiKit::Label(panel, "loadingText", "Loading...", {0.5f, 0.2f}, {800.0f, 100.0f});
    engine::Slider& bar = UiKit::Bar(panel, "loadingBar", {0.5f, 0.15f}, {800.0f, 36.0f});
    panel.SetActive(false);

    engine::SceneObject& holder = scene.CreateObject("LoadingScene");
    holder.AddComponent<engine::AudioChannel>();  // the start-up sound's clip comes later
    LoadingScene& loading = holder.AddComponent<LoadingScene>();
    loading.splashScreen = &splash;
    loading.loadingBar = &bar;
    loading.loadingPanel = &panel;
    loading.appVersion = &version;
    loading.loadScene = "MainScene";
}

}  // namespace Trickfield
