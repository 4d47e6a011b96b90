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
// in the background, then the switch to it. Its object carries the start-up sound's channel,
// whose clip is decoded once the splash is on screen, so that the first frame comes sooner.
class LoadingScene : public engine::Component {
public:
    static constexpr double splashSeconds = 3.0;
    static constexpr double restBeforeLoadingSeconds = 0.5;
    // The loader holds a scene at this progress until it may be switched to.
    static constexpr float readyProgress = 0.9f;

    engine::SceneObject* splashScreen = nullptr;
    engine::Slider* loadingBar = nullptr;
    engine::SceneObject* loadingPanel = nullptr;
    engine::TextLabel* appVersion = nullptr;
    std::string loadScene = "MainScene";
    // The horse greets the player as the splash gives way to the loading bar.
    std::string startUpSound = "Audio/Effects/Horse_neigh";
    std::shared_ptr<engine::AsyncOperation> async;

protected:
    void Start() override;

private:
    engine::Routine LoadStartUpSound();
    engine::Routine LoadMainScene();
};

}  // namespace Trickfield
