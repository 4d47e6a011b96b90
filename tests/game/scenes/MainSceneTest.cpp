/*
 * Starts the whole game in a harness and checks its first frames: the services and pictures are
 * there, the music keeps to its cap, a popup pauses play, and points survive a restart. Each test
 * owns its GameHarness and runs a frame or two before it reads the manager, the factories or the
 * recorded log and sounds.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/popup/GeneralPopUp.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

TEST(MainSceneTest, StartsWithTheServicesWiredAndNothingLoggedAsAnError) {
    GameHarness game;
    game.Frames(2);
    GameManager& manager = game.gameManager();
    ASSERT_NE(manager.audioManager, nullptr);
    EXPECT_EQ(manager.availableTricks.trick.size(), 11u);
    EXPECT_EQ(manager.totalPoints, 250);
    ASSERT_NE(manager.mainCanvas, nullptr);
    ASSERT_NE(manager.cameraObject, nullptr);
    ASSERT_NE(ScreenFactory::Instance(), nullptr);
    // An ASSERT, because the next line calls through this pointer.
    ASSERT_NE(PopupFactory::Instance(), nullptr);
    EXPECT_NE(PopupFactory::Instance()->GetPanel<GeneralPopUp>(), nullptr);
    for (const std::string& line : game.logLines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("unusable"), std::string::npos) << line;
    }
}

TEST(MainSceneTest, EveryPictureTheGameAsksForIsThere) {
    GameHarness game;
    game.Frames(2);
    const GameManager& manager = game.gameManager();
    ASSERT_EQ(manager.allTrickThumbnails.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_NE(manager.allTrickThumbnails[i], nullptr) << i;
        EXPECT_NE(manager.allTrickDisabledThumbnails[i], nullptr) << i;
    }
    for (const std::string& line : game.logLines()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

TEST(MainSceneTest, MusicNeverStartsAboveItsCapEvenBeforeTheStoredVolumesApply) {
    GameHarness game;
    game.Frames(2);
    // Without this flag the test would pass when no music was played at all, as the volume check
    // would never run.
    bool heardMusic = false;
    for (const auto& played : game.Sounds()) {
        if (played.channel == "bgMusic") {
            heardMusic = true;
            EXPECT_LE(played.volume, 0.5f) << played.clip;
        }
    }
    EXPECT_TRUE(heardMusic);
}

TEST(MainSceneTest, TheGeneralPopUpPausesTheGameUntilItsButtonIsClicked) {
    GameHarness game;
    game.Frames(1);
    auto* popup = PopupFactory::Instance()->Activate<GeneralPopUp>();
    ASSERT_NE(popup, nullptr);
    bool confirmed = false;
    popup->SetPopUpContent("Title", "Text", false, [&] { confirmed = true; });
    // The pause is looked for a frame after activation, and its end a frame after the click.
    game.Frames(1);
    EXPECT_EQ(game.gameManager().gameState(), GameState::Pause);
    EXPECT_EQ(game.services().time().timeScale(), 0.0);
    EXPECT_TRUE(game.ShowsText("Title"));
    ASSERT_TRUE(game.Click("okayButton"));
    game.Frames(1);
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(game.IsActive("GeneralPopUp"));
    EXPECT_EQ(game.gameManager().gameState(), GameState::MainMenu);
    EXPECT_EQ(game.services().time().timeScale(), 1.0);
}

TEST(MainSceneTest, RestartKeepsWhatWasSaved) {
    GameHarness game;
    game.Frames(1);
    // A new game holds 250 points, so 900 after the restart can only have come from the save.
    game.gameManager().totalPoints = 900;
    game.gameManager().SaveData();
    // Gives the saved value a frame to reach the disk before the game is stopped.
    game.Frames(1);
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.gameManager().totalPoints, 900);
}

}  // namespace
}  // namespace Trickfield
