/*
 * Builds the start-up scene from one canvas and one plain object. The canvas holds two panels, the
 * splash and a hidden loading panel, which share the theme's background colour. The object carries
 * the LoadingScene component, which is filled in last because it takes pointers to the panels, the
 * bar and the labels made before it.
 */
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
#include "game/screens/MenuBackdrop.h"
#include "game/ui/theme/UiTheme.h"

namespace Trickfield {

void BuildLoadingScene(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    const UiTheme& theme = scene.services().Service<UiTheme>();
    engine::SceneObject& splash = UiKit::PanelRoot(canvas, "splashScreen");
    splash.AddComponent<engine::Image>().color = theme.Color("background");
    // Drovan and Ombry in the ring, as on the home screen, with the title mark above them.
    engine::SceneObject& ring = UiKit::Stretch(splash, "ringBackdrop");
    ring.rectTransform()->ignoresSafeArea = true;  // the ring reaches every edge of the screen
    ring.AddComponent<MenuBackdrop>().image = &ring.AddComponent<engine::Image>();
    engine::SceneObject& top = UiKit::Stretch(splash, "topShade");
    // The title mark sits at 0.845 and the tagline at 0.775, both above this 0.76 edge. Moving
    // either one lower means lowering the shade with it.
    top.rectTransform()->anchorMin = {0.0f, 0.76f};
    top.rectTransform()->ignoresSafeArea = true;
    top.AddComponent<engine::Image>().sprite = UiKit::UiSprite(splash, "ShadeTop");
    engine::SceneObject& bottom = UiKit::Stretch(splash, "bottomShade");
    bottom.rectTransform()->anchorMax = {1.0f, 0.3f};
    bottom.rectTransform()->ignoresSafeArea = true;
    bottom.AddComponent<engine::Image>().sprite = UiKit::UiSprite(splash, "ShadeBottom");
    UiKit::Picture(splash, "titleText", {0.5f, 0.845f}, {860.0f, 213.0f}).sprite =
        UiKit::UiSprite(splash, "TitleMark");
    UiKit::Label(splash, "tagline", "Tricks on horseback", {0.5f, 0.775f}, {900.0f, 80.0f},
                 "small");
    // Left empty here; LoadingScene receives the label through `appVersion`.
    engine::TextLabel& version =
        UiKit::Label(splash, "appVersion", "", {0.5f, 0.08f}, {600.0f, 80.0f}, "small");

    engine::SceneObject& panel = UiKit::PanelRoot(canvas, "loadingPanel");
    panel.AddComponent<engine::Image>().color = theme.Color("background");
    UiKit::Label(panel, "loadingText", "Loading...", {0.5f, 0.2f}, {800.0f, 100.0f});
    engine::Slider& bar = UiKit::Bar(panel, "loadingBar", {0.5f, 0.15f}, {800.0f, 36.0f});
    engine::TextLabel& problem = UiKit::Label(
        panel, "downloadProblem",
        "Some of the game could not be downloaded: music and pictures may be missing. Reload "
        "the page to try again.",
        {0.5f, 0.32f}, {900.0f, 240.0f}, "small");
    // Switched off on its own as well as with the panel, so that showing the panel does not bring
    // up the download message too.
    problem.gameObject().SetActive(false);
    panel.SetActive(false);

    // Kept outside the canvas, so hiding the splash or the panel leaves this object active.
    engine::SceneObject& holder = scene.CreateObject("LoadingScene");
    holder.AddComponent<engine::AudioChannel>();  // the start-up sound's clip comes later
    LoadingScene& loading = holder.AddComponent<LoadingScene>();
    loading.splashScreen = &splash;
    loading.loadingBar = &bar;
    loading.loadingPanel = &panel;
    loading.appVersion = &version;
    loading.downloadProblem = &problem;
    // The same text as kMainSceneName in MainScene.h, written out a second time, so a rename has
    // to change both.
    loading.loadScene = "MainScene";
}

}  // namespace Trickfield
