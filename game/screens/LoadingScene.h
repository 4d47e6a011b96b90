#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Trickfield {

// The start-up scene: a splash with the version, then a loading bar while the main scene loads
// in the background (in the browser, after the assets only the main scene shows have arrived),
// then the switch to it. Its object carries the start-up sound's channel,
// whose clip is decoded once the splash is on screen, so that the first frame comes sooner.
class LoadingScene : public engine::Component {
public:
    static constexpr double splashSeconds = 3.0;
    static constexpr double restBeforeLoadingSeconds = 0.5;
    // The loader holds a scene at this progress until it may be switched to.
    static constexpr float readyProgress = 0.9f;
    // How long the note about a failed download stays before the game goes on.
    static constexpr double downloadProblemSeconds = 4.0;

    engine::SceneObject* splashScreen = nullptr;
    engine::Slider* loadingBar = nullptr;
    engine::SceneObject* loadingPanel = nullptr;
    engine::TextLabel* appVersion = nullptr;
    // Shown on the loading panel when some of the game could not be downloaded.
    engine::TextLabel* downloadProblem = nullptr;
    std::string loadScene = "MainScene";
    // The horse greets the player as the splash gives way to the loading bar.
    std::string startUpSound = "Audio/Effects/Horse_neigh";
    std::shared_ptr<engine::AsyncOperation> async;

protected:
    void Start() override;

private:
    engine::Routine LoadStartUpSound();
    engine::Routine LoadMainScene();
    // Waits, the bar following the download, while the main scene's assets are still arriving;
    // says so on the panel when they cannot come. No wait at all where they are already there.
    engine::Routine WaitForDownload();
};

}  // namespace Trickfield
