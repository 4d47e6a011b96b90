#include "game/screens/LoadingScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/services/Services.h"
#include "game/core/ConstantStorage.h"

namespace Trickfield {

void LoadingScene::Start() {
    if (appVersion != nullptr) {
        appVersion->SetText(ConstantStorage::GiveMeAppVersion());
    }
    StartRoutine(LoadStartUpSound(), "LoadStartUpSound");
    StartRoutine(LoadMainScene(), "LoadMainScene");
}

engine::Routine LoadingScene::LoadStartUpSound() {
    co_await engine::NextFrame();
    if (auto* channel = GetComponent<engine::AudioChannel>()) {
        channel->clip = services().resources().Load<engine::AudioClip>(
            startUpSound, engine::Resources::IfMissing::Warn);
    }
}

engine::Routine LoadingScene::LoadMainScene() {
    co_await engine::WaitSeconds(splashSeconds);
    if (auto* channel = GetComponent<engine::AudioChannel>()) {
        channel->Play();
    }
    if (splashScreen != nullptr) {
        splashScreen->SetActive(false);
    }
    if (loadingPanel != nullptr) {
        loadingPanel->SetActive(true);
    }
    co_await engine::WaitSeconds(restBeforeLoadingSeconds);

    async = services().sceneLoader().LoadSceneAsync(loadScene);
    if (!async) {
        co_return;  // the loader has said which scene it could not find
    }
    async->allowSceneActivation = false;
    while (!async->isDone) {
        if (loadingBar != nullptr) {
            loadingBar->SetValue(async->progress);
        }
        if (async->progress >= readyProgress) {
            break;
        }
        co_await engine::NextFrame();
    }
    async->allowSceneActivation = true;
    // `async` keeps the operation alive; the scene switch ends this routine while it waits here.
    const engine::AsyncOperation* operation = async.get();
    co_await engine::WaitUntil([operation] { return operation->isDone; });
}

}  // namespace Trickfield
