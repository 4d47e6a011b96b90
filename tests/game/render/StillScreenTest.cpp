// The main scene hands the render backend a frame only when the picture changes: a player
// looking at a still screen costs the phone no drawing.
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/IsoTime.h"
#include "engine/core/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/Trick.h"
#include "game/screens/HomeScreen.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/world/Pulse.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

class StillScreenTest : public ::testing::Test {
protected:
    StillScreenTest() : game(Fonts()) {
        // A returning player: the home tutorial was seen on an earlier run.
        game.engine().settings().SetInt("HomeTutorial", 1);
    }

    static GameHarness::Options Fonts() {
        GameHarness::Options options;
        // The real font, so that a new countdown text draws other letters.
        options.trueTypeFont = true;
        return options;
    }

    // Restarts the game on the home screen of a player who has practised every unlocked trick
    // (else the practice button pulses, asking for practice) and waits until it has settled.
    void SettleOnHome() {
        game.Restart();
        for (Trick& trick : game.gameManager().availableTricks.trick) {
            if (trick.isUnlocked) {
                trick.SetPracticeProgress(trick.totalDuration);
            }
        }
        game.gameManager().SaveData();
        game.Restart();
        game.engine().SetClock(std::make_unique<engine::ManualClock>(now));
        ASSERT_TRUE(game.RunUntil([&] { return game.IsActive("HomeScreen"); }, 5.0));
        game.Seconds(3.0);
    }

    // The perform button's glow breathes to invite a tap; holding it still leaves a home on
    // which nothing moves.
    void HoldTheGlowStill() {
        engine::SceneObject* glow = game.FindActive("GlowEffect");
        ASSERT_NE(glow, nullptr);
        glow->GetComponent<Pulse>()->SetEnabled(false);
        game.Frames(1);
    }

    // Frames submitted over `seconds` of play, the local clock moving with the game.
    std::int64_t SubmittedOver(double seconds) {
        auto& clock =
            dynamic_cast<engine::ManualClock&>(const_cast<engine::Clock&>(game.engine().clock()));
        const std::int64_t before = game.framesSubmitted();
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.Advance(std::chrono::microseconds(16'667));
            game.Frames(1);
        }
        return game.framesSubmitted() - before;
    }

    const std::chrono::system_clock::time_point now =
        std::chrono::system_clock::from_time_t(1'800'000'000);
    GameHarness game;
};

TEST_F(StillScreenTest, HomeSubmitsOnlyWhatItsGlowNeeds) {
    SettleOnHome();
    // The lamps flicker in the world, which the home's camera does not draw.
    EXPECT_EQ(SubmittedOver(2.0), 120) << "the glow breathes every frame";
    HoldTheGlowStill();
    EXPECT_EQ(SubmittedOver(2.0), 0);
}

TEST_F(StillScreenTest, HomeCountdownSubmitsOneFrameEachSecond) {
    SettleOnHome();
    HoldTheGlowStill();
    // The daily trick was done: the home counts down to the next one.
    game.engine().settings().SetString(std::string(ConstantStorage::dailyJournelDate),
                                       engine::FormatIsoLocalTime(now + std::chrono::hours(5)));
    HomeScreen* home = ScreenFactory::Instance()->Activate<HomeScreen>();
    ASSERT_NE(home, nullptr);
    SubmittedOver(3.0);  // its transition
    const std::string first = home->dailyJournalText->text();
    EXPECT_EQ(SubmittedOver(1.0), 1);
    EXPECT_NE(home->dailyJournalText->text(), first);
    EXPECT_EQ(SubmittedOver(2.0), 2);
}

TEST_F(StillScreenTest, ATouchThatChangesNothingSubmitsNothing) {
    SettleOnHome();
    HoldTheGlowStill();
    game.player().TapAt({540.0f, 1800.0f});  // the empty space between the title and the top
    EXPECT_EQ(SubmittedOver(1.0), 0);
}

TEST_F(StillScreenTest, MenusSubmitNothingOnceTheyHaveSettled) {
    SettleOnHome();
    for (const char* button : {"SettingsBtn", "PracticeBtn", "LevelProgress", "PerformBtn"}) {
        ASSERT_TRUE(game.Click(button)) << button << ": " << game.clickProblem();
        EXPECT_GT(SubmittedOver(3.0), 0) << button << " opens with a transition";
        EXPECT_EQ(SubmittedOver(2.0), 0) << button;
        game.Back();
        SubmittedOver(3.0);
    }
}

}  // namespace
}  // namespace Trickfield
