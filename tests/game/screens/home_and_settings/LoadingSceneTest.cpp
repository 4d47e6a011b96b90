#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/resources/AssetDelivery.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/screens/LoadingScene.h"

namespace Trickfield::testing {
namespace {

// The start-up scene in front of a stand-in main scene that only leaves a marker.
class LoadingSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        engine::SceneLoader& loader = services().sceneLoader();
        loader.Register("MainScene", [](engine::Scene& s) { s.CreateObject("MainSceneMarker"); });
        loader.Register("LoadingScene", BuildLoadingScene);
        loader.BuildNow(scene(), "LoadingScene");
    }
    // Runs until the game time reaches `seconds` (the first frame is at 1/60 s).
    void RunTo(double seconds) {
        while (services().time().time() + 1e-9 < seconds) {
            Frames(1);
        }
    }
    bool Shown(const char* name) { return scene().Find(name) != nullptr; }
    bool MainSceneLoaded() { return Shown("MainSceneMarker"); }
    bool StartUpSoundPlayed() {
        const auto& played = services().Service<engine::AudioMixer>().played();
        return std::any_of(played.begin(), played.end(), [](const auto& p) {
            return p.channel == "LoadingScene" && p.clip.find("Horse_neigh") != std::string::npos;
        });
    }
};

TEST_F(LoadingSceneTest, SplashThenLoadingPanelThenTheMainScene) {
    Frames(1);
    ASSERT_TRUE(Shown("appVersion"));
    EXPECT_EQ(scene().Find("appVersion")->GetComponent<engine::TextLabel>()->text(), "v1.0.1.2");
    EXPECT_TRUE(Shown("splashScreen"));
    EXPECT_FALSE(Shown("loadingPanel"));

    RunTo(2.95);
    EXPECT_TRUE(Shown("splashScreen"));
    EXPECT_FALSE(StartUpSoundPlayed());
    RunTo(3.05);
    EXPECT_FALSE(Shown("splashScreen"));
    EXPECT_TRUE(Shown("loadingPanel"));
    EXPECT_TRUE(StartUpSoundPlayed());

    RunTo(3.45);
    LoadingScene* loading = scene().FindObjectOfType<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->async, nullptr);  // not loading yet: half a second of rest
    engine::Slider* bar = scene().Find("loadingBar")->GetComponent<engine::Slider>();
    float shown = 0.0f;  // the highest value the bar took, up to the switch
    bar->onValueChanged.AddListener([&shown](float value) { shown = std::max(shown, value); });
    while (!MainSceneLoaded() && services().time().time() < 4.0) {
        Frames(1);
    }
    EXPECT_TRUE(MainSceneLoaded());
    EXPECT_LT(services().time().time(), 3.6);
    EXPECT_FLOAT_EQ(shown, 0.9f);  // the bar stops where the loader holds a ready scene
    EXPECT_FALSE(Shown("splashScreen") || Shown("loadingPanel"));
    EXPECT_EQ(scene().FindObjectOfType<LoadingScene>(true), nullptr);
}

// Decoding the neigh would hold back the splash's first frame; it is ready long before it plays.
TEST_F(LoadingSceneTest, TheStartUpSoundIsDecodedOnlyOnceTheSplashIsDrawn) {
    const auto* channel = scene().Find("LoadingScene")->GetComponent<engine::AudioChannel>();
    ASSERT_NE(channel, nullptr);
    Frames(1);
    EXPECT_EQ(channel->clip, nullptr);
    Frames(1);
    ASSERT_NE(channel->clip, nullptr);
    EXPECT_NE(channel->clip->name.find("Horse_neigh"), std::string::npos);
}

TEST_F(LoadingSceneTest, AnUnknownSceneStopsLoadingWithTheLoadersError) {
    LoadingScene* loading = scene().FindObjectOfType<LoadingScene>(true);
    ASSERT_NE(loading, nullptr);
    loading->loadScene = "NoSuchScene";
    RunTo(4.0);
    EXPECT_EQ(loading->async, nullptr);
    EXPECT_TRUE(Shown("loadingPanel"));
    EXPECT_FALSE(MainSceneLoaded());
    EXPECT_TRUE(std::any_of(logLines_.begin(), logLines_.end(), [](const std::string& line) {
        return line.find("NoSuchScene") != std::string::npos;
    }));
}

// In the browser the main scene's assets are still on their way when the splash shows.
TEST_F(LoadingSceneTest, OnlyTheMainSceneWaitsForAssetsStillArriving) {
    using State = engine::AssetDelivery::State;
    engine::AssetDelivery& delivery = services().Service<engine::AssetDelivery>();
    delivery.Report(State::Arriving, 0.0f);

    // The splash and the neigh keep their time.
    Frames(1);
    EXPECT_EQ(scene().Find("appVersion")->GetComponent<engine::TextLabel>()->text(), "v1.0.1.2");
    RunTo(3.05);
    EXPECT_TRUE(Shown("loadingPanel"));
    EXPECT_TRUE(StartUpSoundPlayed());

    // The bar follows the download, and the main scene waits for it.
    engine::Slider* bar = scene().Find("loadingBar")->GetComponent<engine::Slider>();
    RunTo(3.6);
    delivery.Report(State::Arriving, 0.5f);
    RunTo(6.0);
    EXPECT_FALSE(MainSceneLoaded());
    EXPECT_EQ(scene().FindObjectOfType<LoadingScene>()->async, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), 0.45f);

    delivery.Report(State::Arrived, 1.0f);
    RunTo(6.2);
    EXPECT_TRUE(MainSceneLoaded());
    EXPECT_FALSE(Shown("downloadProblem"));
}

TEST_F(LoadingSceneTest, AFailedDownloadIsSaidOnTheLoadingPanelAndTheGameGoesOn) {
    engine::AssetDelivery& delivery = services().Service<engine::AssetDelivery>();
    delivery.Report(engine::AssetDelivery::State::Arriving, 0.2f);
    RunTo(4.0);
    EXPECT_FALSE(Shown("downloadProblem"));
    delivery.Report(engine::AssetDelivery::State::Failed, 0.2f);
    Frames(1);
    ASSERT_TRUE(Shown("downloadProblem"));
    EXPECT_NE(scene()
                  .Find("downloadProblem")
                  ->GetComponent<engine::TextLabel>()
                  ->text()
                  .find("could not be downloaded"),
              std::string::npos);
    EXPECT_TRUE(std::any_of(logLines_.begin(), logLines_.end(), [](const std::string& line) {
        return line.find("could not be downloaded") != std::string::npos;
    }));
    RunTo(4.0 + LoadingScene::downloadProblemSeconds - 0.1);
    EXPECT_FALSE(MainSceneLoaded()) << "the note is left on the screen long enough to read";
    RunTo(4.0 + LoadingScene::downloadProblemSeconds + 0.3);
    EXPECT_TRUE(MainSceneLoaded());
}

}  // namespace
}  // namespace Trickfield::testing
