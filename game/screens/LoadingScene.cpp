/*
 * Takes the player from the splash to the main scene with two routines started together: one
 * fetches the start-up sound, the other plays it, waits for downloaded assets and loads the scene.
 * Both use the audio channel on this object, and the download and the scene load share one loading
 * bar.
 */
#include "game/screens/LoadingScene.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/resources/AssetDelivery.h"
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

// Puts the clip on the channel one frame after the start. It has to be there before LoadMainScene
// plays the channel, which happens after splashSeconds.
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
    // Where a download moved the bar, the loading goes on from there.
    float downloaded = 0.0f;
    if (services().Service<engine::AssetDelivery>().state() !=
        engine::AssetDelivery::State::Arrived) {
        co_await WaitForDownload();
        downloaded = loadingBar != nullptr ? loadingBar->value() : 0.0f;
    }

    async = services().sceneLoader().LoadSceneAsync(loadScene);
    if (!async) {
        co_return;  // the loader has said which scene it could not find
    }
    // Holds the new scene back while the bar is filling; the switch is allowed once progress
    // reaches readyProgress and the loop has ended.
    async->allowSceneActivation = false;
    while (!async->isDone) {
        if (loadingBar != nullptr) {
            // The larger value wins so that the bar does not jump back: left at 0.5 by a download,
            // it stays there while the scene load reports 0.2.
            loadingBar->SetValue(std::max(downloaded, async->progress));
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

// Returns once the assets are no longer arriving, whether they came or failed; a failure delays
// the start but does not stop it.
engine::Routine LoadingScene::WaitForDownload() {
    using State = engine::AssetDelivery::State;
    const engine::AssetDelivery& delivery = services().Service<engine::AssetDelivery>();
    while (delivery.state() == State::Arriving) {
        if (loadingBar != nullptr) {
            // The download is scaled to end at readyProgress, so half a download fills half of
            // that share.
            loadingBar->SetValue(delivery.progress() * readyProgress);
        }
        co_await engine::NextFrame();
    }
    if (delivery.state() == State::Failed) {
        log().Warning("LoadingScene: some of the game's assets could not be downloaded");
        if (downloadProblem != nullptr) {
            downloadProblem->gameObject().SetActive(true);
            // Long enough to be read; the game then goes on with what it has.
            co_await engine::WaitSeconds(downloadProblemSeconds);
        }
    }
}

}  // namespace Trickfield
