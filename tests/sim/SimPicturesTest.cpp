// The simulator's pictures of the real game: a screenshot shows the theme's colours where the
// home screen puts them, and a recording writes frames at the rate asked for.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/sim/core/ScriptParser.h"
#include "app/sim/core/ScriptRunner.h"
#include "app/sim/core/Simulator.h"
#include "engine/render/gles/PictureDecoder.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"

namespace sim {
namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GameSetup RealGame() {
    GameSetup game;
    game.registerAll = Trickfield::RegisterGameScenes;
    game.mainScene = Trickfield::kMainSceneName;
    game.mainBuilder = Trickfield::BuildMainScene;
    return game;
}

class SimPicturesTest : public ::testing::Test {
protected:
    // Runs the script on the real game with pictures; false when this machine has no GL.
    bool Run(const std::string& script, SimOptions options) {
        options.dataDir = data_.path() / "data";
        options.skipSplash = true;
        options.render = true;
        options.script.emplace(1, '-');  // standard input
        Simulator simulator(options, RealGame(), &transcript_);
        std::string error;
        if (!simulator.Start(error)) {
            noPictures_ = error;
            return false;
        }
        std::optional<ScriptError> parseError;
        const std::vector<ScriptCommand> commands = ScriptParser::Parse(script, parseError);
        EXPECT_FALSE(parseError.has_value());
        ScriptRunner runner(simulator);
        std::ostringstream failures;
        EXPECT_EQ(runner.RunAll(commands, failures), 0) << failures.str() << transcript_.str();
        return true;
    }

    TempFolder data_;
    std::ostringstream transcript_;
    std::string noPictures_;
};

TEST_F(SimPicturesTest, ScreenshotShowsTheHomeScreenInTheThemesColours) {
    const auto shot = data_.path() / "home.png";
    if (!Run("click SkipButton\nwait 1\nscreenshot " + shot.string() + "\n", {})) {
        GTEST_SKIP() << noPictures_;
    }
    engine::DecodedPicture picture;
    std::string error;
    ASSERT_TRUE(engine::DecodePicture(ReadBytes(shot), picture, error)) << error;
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1920);
    // Decoded rows run bottom-up, as the screen's coordinates do.
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = picture.rgba.data() + (static_cast<std::size_t>(y) * 1080 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The show-point box's purple (#3E2760) just inside its left end, clear of its star, and the
    // practice button's coral (#BF4528) just inside its left end, clear of its caption.
    const std::vector<int> points = pixel(425, static_cast<int>(0.95f * 1920));
    EXPECT_NEAR(points[0], 0x3E, 6);
    EXPECT_NEAR(points[1], 0x27, 6);
    EXPECT_NEAR(points[2], 0x60, 6);
    const std::vector<int> button = pixel(300, static_cast<int>(0.185f * 1920));
    EXPECT_NEAR(button[0], 0xBF, 12);
    EXPECT_NEAR(button[1], 0x45, 12);
    EXPECT_NEAR(button[2], 0x28, 12);
}

TEST_F(SimPicturesTest, RecordingWritesFramesAtTheRateAsked) {
    SimOptions options;
    options.record = data_.path() / "frames";
    options.fps = 10;
    options.screen = {270, 480, 110.0f};  // small: software GL draws every recorded frame
    if (!Run("wait 2\n", options)) {
        GTEST_SKIP() << noPictures_;
    }
    int frames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*options.record)) {
        frames += entry.path().extension() == ".png" ? 1 : 0;
    }
    // Two seconds at ten a second, give or take the frame that starts and ends them.
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 22);
}

TEST_F(SimPicturesTest, ScreenshotWithoutRenderingSaysWhy) {
    SimOptions options;
    options.dataDir = data_.path() / "data";
    options.skipSplash = true;
    options.script.emplace(1, '-');  // standard input
    Simulator simulator(options, RealGame(), &transcript_);
    std::string error;
    ASSERT_TRUE(simulator.Start(error)) << error;
    const auto refused = simulator.Screenshot(data_.path() / "no.png");
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("--render"), std::string::npos);
}

}  // namespace
}  // namespace sim
