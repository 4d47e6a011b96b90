// The desktop game in a real window (SDL's offscreen driver), played by script lines whose input
// goes through the window's event queue.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/desktop/core/DesktopGame.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/scenes/MainScene.h"

namespace desktop {
namespace {

// A saved settings file in the store's own form, each key with its type and value. HomeTutorial at
// 1 means the tutorial has been seen, so the scripts can begin with a click on PracticeBtn.
constexpr const char* kReturningPlayer =
    R"({"HomeTutorial": {"type": "int", "value": 1}, "TotalScore": {"type": "int", "value": 400}})";

// One game and one script runner for each test. Open has to be called first: until then both
// pointers are null, and the other helpers use them without a check.
class DesktopGameTest : public ::testing::Test {
protected:
    // A game on the fixture's data folder, which starts with a returning player's settings:
    // scripted (fixed 1/60 s frames, a transcript) unless told it is played by a person.
    void Open(DesktopOptions options = {}, bool scripted = true) {
        // The unnamed stream is closed at the end of this statement, so the whole file is written
        // before the game starts and reads it.
        std::ofstream(data_.path() / "settings.json") << kReturningPlayer;
        options.dataDir = data_.path();
        options.skipSplash = true;
        if (scripted) {
            options.script = "-";
        }
        sim::GameSetup setup;
        setup.registerAll = Trickfield::RegisterGameScenes;
        setup.startupScene = Trickfield::kStartUpSceneName;
        setup.startupBuilder = Trickfield::BuildLoadingScene;
        setup.mainScene = Trickfield::kMainSceneName;
        setup.mainBuilder = Trickfield::BuildMainScene;
        game_ = std::make_unique<DesktopGame>(options, setup, nullptr);
        std::string error;
        ASSERT_TRUE(game_->Start(error)) << error;
        runner_ = std::make_unique<sim::ScriptRunner>(*game_);
        game_->AddScriptCommands(*runner_);
    }
    void TearDown() override {
        // The runner was made from *game_, so it goes before the game does.
        runner_.reset();
        game_.reset();
    }

    // Runs script lines; the first failure, with its line, or nothing.
    std::optional<std::string> Play(const std::string& text) {
        std::optional<sim::ScriptError> error;
        const auto commands = sim::ScriptParser::Parse(text, error);
        // A script that does not parse fails the test here; the returned text is only for lines
        // that fail while running.
        EXPECT_FALSE(error.has_value());
        std::ostringstream err;
        if (runner_->RunAll(commands, err) != 0) {
            return err.str();
        }
        return std::nullopt;
    }

    // Compares whole transcript lines, so part of a line does not count.
    bool Said(const std::string& text) {
        for (const auto& line : game_->transcript().lines()) {
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }

    Trickfield::GamePlayScreen& gameplay() {
        // The found pointer is dereferenced at once, so call this only when the scene has a
        // GamePlayScreen.
        return *game_->engine().scene().FindObjectOfType<Trickfield::GamePlayScreen>(true);
    }

    // The event just waits in SDL's queue until the game takes it out, so a test has to play some
    // frames before it looks at the result.
    void WindowEvent(std::uint8_t what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = game_->window().id();
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    // The width and height a PNG file says it has.
    static glm::ivec2 PngSize(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // PNG numbers are big-endian: the bytes 00 00 02 1C make 2 * 256 + 28 = 540. The width
        // stands at byte 16, after the 8-byte signature and the IHDR chunk's length and name, and
        // the height at byte 20. A file that cannot be read leaves the zeroed header, so its size
        // comes out as 0 by 0 and the comparison fails.
        const auto word = [&](int at) {
            return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                    header[at + 3]);
        };
        return {word(16), word(20)};
    }

    // Declared first and so destroyed last: the folder outlives the game that writes in it.
    TempFolder data_;
    std::unique_ptr<DesktopGame> game_;
    std::unique_ptr<sim::ScriptRunner> runner_;
};

// Practises Stand_Up as far as the balancing. Each do-expected answers the input waited for just
// before it, and "none" waits for the stretch in which no gesture is asked for. The last second
// gives delay time to run down, which the test checks before it reads the lean.
constexpr const char* kStandingOnDrovan = R"(
click PracticeBtn
click Stand_Up
wait-input swipeUp 5
do-expected
wait-input swipeUp 10
do-expected
wait-input none 5
wait-input swipeUp 10
do-expected
wait 1
)";

TEST_F(DesktopGameTest, TheTiltKeysLeanTheRiderWhileSheBalances) {
    Open();
    ASSERT_EQ(Play(kStandingOnDrovan), std::nullopt);
    ASSERT_TRUE(gameplay().isBalancingMode());
    ASSERT_LE(gameplay().delay, 0.0f);
    const float drifting = gameplay().zvalue;
    EXPECT_LT(drifting, 0.0f);  // a level phone drifts to the left

    // Left tips the phone to the left and she leans the other way, by ten degrees per g each
    // 60th of a second: 0.3 s of the key, easing in, is about 4.5 degrees.
    ASSERT_EQ(Play("key left 0.3"), std::nullopt);
    const float afterLeft = gameplay().zvalue;
    // The bound leaves about one degree of room under the 4.5 worked out above.
    EXPECT_GT(afterLeft, drifting + 3.5f);
    // Right first has to take back the left tilt still easing out.
    ASSERT_EQ(Play("key right 0.3"), std::nullopt);
    EXPECT_LT(gameplay().zvalue, afterLeft - 1.0f);
    // Neither lean may have ended the balancing, or the angles above would say nothing about the
    // keys.
    EXPECT_TRUE(gameplay().isBalancingMode());
    EXPECT_FALSE(gameplay().isFailToPerform);
}

TEST_F(DesktopGameTest, ScriptsPlayTheSameInALetterboxedWindowAndScreenshotsAreTheGamesFrame) {
    Open();
    // Wider than the phone: the picture keeps its shape between black bars.
    SDL_SetWindowSize(game_->window().handle(), 900, 960);
    // The size was changed through SDL's raw handle, so the window object is told to catch up
    // before the script runs.
    game_->window().Refresh();
    const std::filesystem::path shot = data_.path() / "shot.png";
    // The clicks and the swipe go through the window's events, so they reach their targets only if
    // positions are mapped past the bars. The logged gesture shows that the swipe arrived.
    ASSERT_EQ(Play("click PracticeBtn\nclick Ombry_No_Hand\nwait-input swipeUp 5\ndo-expected\n"
                   "wait-log \"gesture swipeUp\" 1\nscreenshot " +
                   shot.string()),
              std::nullopt);
    EXPECT_TRUE(Said("screen GamePlayScreen shown"));
    // At the full height of 960 the phone's 9:16 shape is 540 wide, which leaves 360 of the 900
    // columns to the bars. The screenshot must have the same size, without them.
    EXPECT_EQ(game_->screenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(PngSize(shot), glm::ivec2(540, 960));
}

TEST_F(DesktopGameTest, APhoneOfItsOwnKeepsItsPixelsInASmallerWindow) {
    DesktopOptions options;
    options.screen = sim::ScreenSize{1080, 1920, 440.0f};
    Open(options);
    // Half the phone's size each way, so a step of one pixel in the window is two on the phone,
    // and the input has to be scaled up to match.
    SDL_SetWindowSize(game_->window().handle(), 540, 960);
    game_->window().Refresh();
    ASSERT_EQ(Play("frames 1\nclick PracticeBtn\nclick Ombry_No_Hand\nwait-input swipeUp 5\n"
                   "do-expected\nwait-log \"gesture swipeUp\" 1"),
              std::nullopt);
    const engine::Input& input = game_->engine().input();
    EXPECT_EQ(input.screenWidth(), 1080);
    EXPECT_EQ(input.screenHeight(), 1920);
    EXPECT_EQ(input.dpi(), 440.0f);
}

TEST_F(DesktopGameTest, LosingFocusFreezesTheRunAndMinimisingStopsTheFrames) {
    Open();
    ASSERT_EQ(Play("click PracticeBtn\nclick Ombry_No_Hand\nwait-input swipeUp 5\ndo-expected\n"
                   "wait 1\nfocus lost\nframes 2"),
              std::nullopt);
    EXPECT_EQ(game_->engine().time().timeScale(), 0.0);
    EXPECT_TRUE(game_->engine().Service<engine::AudioMixer>().paused());
    ASSERT_EQ(Play("focus gained\nframes 2"), std::nullopt);
    EXPECT_EQ(game_->engine().time().timeScale(), 1.0);

    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Taken while the minimise event is still queued. The count staying equal below therefore also
    // shows that the event is handled before another frame is counted.
    const auto framesBefore = game_->engine().time().frameCount();
    const double before = game_->now();
    ASSERT_EQ(Play("frames 30"), std::nullopt);
    EXPECT_TRUE(game_->platform().inBackground());
    EXPECT_EQ(game_->engine().time().frameCount(), framesBefore);  // no frames in the background
    // Thirty scripted frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(game_->now() - before, 0.5, 1e-9);                 // but the time went by
    EXPECT_EQ(game_->engine().time().timeScale(), 0.0);
    // SDL reports the window's return and its focus as separate events, so both are sent.
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_EQ(Play("frames 3"), std::nullopt);
    EXPECT_FALSE(game_->platform().inBackground());
    // Counting goes on from where it stopped; the thirty frames spent in the background are not
    // made up.
    EXPECT_EQ(game_->engine().time().frameCount(), framesBefore + 3);
    EXPECT_EQ(game_->engine().time().timeScale(), 1.0);
}

TEST_F(DesktopGameTest, TheKeyCommandNamesRealKeys) {
    Open();
    EXPECT_EQ(Play("key a\nkey escape\nkey f11 0.1"), std::nullopt);
    // The effect of F11 shows that the key press reached the game, not merely that its name was
    // known.
    EXPECT_TRUE(game_->window().fullscreen());
    const auto unknown = Play("key hyper");
    ASSERT_TRUE(unknown.has_value());
    EXPECT_NE(unknown->find("unknown key 'hyper'"), std::string::npos);
    // "left" is a known key, so the time is the only thing wrong with this line.
    const auto badTime = Play("key left soon");
    ASSERT_TRUE(badTime.has_value());
    EXPECT_NE(badTime->find("'soon' is not a number of seconds"), std::string::npos);
}

TEST_F(DesktopGameTest, AFrameLimitEndsAPlayedGame) {
    DesktopOptions options;
    options.frames = 5;
    Open(options, false);
    ASSERT_FALSE(game_->scripted());
    // Runs the game's own loop instead of a script, and returns only because the frame limit asks
    // to quit.
    game_->Play();
    EXPECT_EQ(game_->framesShown(), 5);
    EXPECT_TRUE(game_->quitRequested());
    game_->Close();
    // Closing must not take back the request to quit.
    EXPECT_TRUE(game_->quitRequested());
}

}  // namespace
}  // namespace desktop
