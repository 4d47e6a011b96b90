// The transcript read as a play-by-play: the player's inputs, what the game recognised and asked
// for, the store in short, and a paused game that gets no frames.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimFixture.h"
#include "app/sim/core/TrickDataSummary.h"
#include "engine/store/DataFolderLock.h"
#include "game/core/SavedTricks.h"

namespace {

using Trickfield::InputAction;
using Lines = std::vector<std::string>;

class PlayByPlayTest : public SimFixture {
protected:
    // The index the next transcript line will get. Given to LinesStarting as `from`, it leaves out
    // whatever was logged earlier.
    std::size_t Mark() const { return sim_->transcript().lines().size(); }
    long long FrameCount() { return static_cast<long long>(sim_->engine().time().frameCount()); }
};

TEST_F(PlayByPlayTest, EveryInputIsEchoedAsTheScriptGaveIt) {
    EXPECT_EQ(Script("swipe up-left\ncircle\ncircle ccw\ntap\nhold 0.5\nshake\ntilt 0.3\nback\n"
                     "focus lost\nfocus gained\npause\nresume\n"),
              0)
        << err_.str();
    EXPECT_EQ(LinesStarting("input "),
              (Lines{"input swipe up-left", "input circle", "input circle ccw", "input tap",
                     "input hold 0.5", "input shake", "input tilt 0.3", "input back",
                     "input focus lost", "input focus gained", "input pause", "input resume"}));
    // A refused input is not echoed.
    const std::size_t before = Mark();
    EXPECT_TRUE(Run("swipe sideways").has_value());
    EXPECT_TRUE(LinesStarting("input ", before).empty());
}

TEST_F(PlayByPlayTest, PromptsAndRecognisedGesturesFollowTheInputThatCausedThem) {
    EXPECT_EQ(Run("frames 2"), std::nullopt);  // the recogniser measures the screen first
    const std::size_t before = Mark();
    // The request is set by hand in a static member; the fixture's destructor puts it back to
    // none.
    Trickfield::SwipeController::expectedInput = InputAction::swipeDown;
    // The same request stands for two frames before it is answered, so a prompt written per frame
    // would show up twice below.
    EXPECT_EQ(Script("frames 1\nframes 1\ndo-expected\n"), 0) << err_.str();
    EXPECT_EQ(Run("wait 0.6"), std::nullopt);  // clear of the shake interval
    Trickfield::SwipeController::expectedInput = InputAction::shake;
    EXPECT_EQ(Script("frames 1\ndo-expected\n"), 0) << err_.str();
    // One prompt per new request, however many frames it stands.
    EXPECT_EQ(LinesStarting("prompt ", before), (Lines{"prompt swipeDown", "prompt shake"}));
    EXPECT_EQ(LinesStarting("gesture ", before), (Lines{"gesture swipeDown", "gesture shake"}));
    EXPECT_EQ(LinesStarting("input ", before), (Lines{"input swipe down", "input shake"}));
    // In the order they happened.
    Lines order;
    // The three lists above each hold one kind of line and say nothing of how the kinds
    // interleave, so the kinds are gathered together here in transcript order.
    for (std::size_t i = before; i < sim_->transcript().lines().size(); ++i) {
        const std::string& text = sim_->transcript().lines()[i].text;
        if (text.rfind("prompt ", 0) == 0 || text.rfind("input ", 0) == 0 ||
            text.rfind("gesture ", 0) == 0) {
            order.push_back(text);
        }
    }
    EXPECT_EQ(order, (Lines{"prompt swipeDown", "input swipe down", "gesture swipeDown",
                            "prompt shake", "input shake", "gesture shake"}));
}

TEST_F(PlayByPlayTest, APausedGameGetsNoFramesUntilResumed) {
    EXPECT_EQ(Run("frames 3"), std::nullopt);
    const long long frames = FrameCount();
    const auto wallClock = sim_->engine().clock().Now();
    EXPECT_EQ(Run("pause"), std::nullopt);
    EXPECT_EQ(Run("wait 2"), std::nullopt);
    // While paused this passes 30/60 = 0.5 s without a frame. With the wait that makes 2.5 s, and
    // with the three frames run before the pause (0.05 s) now() must read 2.55.
    EXPECT_EQ(Run("frames 30"), std::nullopt);
    EXPECT_EQ(FrameCount(), frames);
    // Time goes on outside the game: the transcript's stamps and the local clock.
    EXPECT_NEAR(sim_->now(), 3.0 / 60.0 + 2.5, 1e-9);
    EXPECT_NEAR(std::chrono::duration<double>(sim_->engine().clock().Now() - wallClock).count(),
                2.5, 1e-3);
    // The limit of wait-log runs out during a pause too, so the command ends with a failure
    // instead of waiting for a frame that can't come.
    EXPECT_EQ(Run("wait-log \"no such line\" 1"),
              "no line containing \"no such line\" within 1.000 s");
    EXPECT_EQ(FrameCount(), frames);

    // PracticeBtn exists in the test scene and can be clicked, so the refusal comes from the pause
    // and not from a missing button.
    for (const char* line : {"swipe up", "tap", "back", "shake", "click PracticeBtn"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(line), "the game is paused and takes no input until 'resume'");
    }
    EXPECT_EQ(Run("pause"), "the game is paused already");
    EXPECT_EQ(FrameCount(), frames);

    EXPECT_EQ(Run("resume"), std::nullopt);
    EXPECT_EQ(Run("resume"), "the game is not paused");
    // One frame after the pause adds exactly one to the count: the time that passed meanwhile is
    // not made up with extra frames.
    EXPECT_EQ(Run("frames 1"), std::nullopt);
    EXPECT_EQ(FrameCount(), frames + 1);
}

TEST_F(PlayByPlayTest, ARestartWhilePausedStartsARunningGame) {
    // No resume is given. Were the pause carried over the restart, the two frames would not run
    // and the count would stay at 0.
    EXPECT_EQ(Script("pause\nrestart\nframes 2\n"), 0) << err_.str();
    EXPECT_FALSE(sim_->paused());
    EXPECT_EQ(FrameCount(), 2);
}

TEST_F(PlayByPlayTest, RepeatedStoreLinesOfOneFrameAreWrittenOnce) {
    engine::SettingsStore& store = sim_->engine().settings();
    const std::size_t before = Mark();
    store.SetInt("TotalScore", 300);
    store.SetInt("Notification", 1);
    store.SetInt("TotalScore", 300);
    store.SetInt("Notification", 1);
    // The deletion changes the key, so setting it to 1 afterwards is news and gets a line, though
    // the same text was written earlier in this frame. The second TotalScore = 300 gets none, even
    // with another key written in between.
    store.DeleteKey("Notification");
    store.SetInt("Notification", 1);
    EXPECT_EQ(LinesStarting("store ", before),
              (Lines{"store TotalScore = 300", "store Notification = 1",
                     "store Notification deleted", "store Notification = 1"}));
    EXPECT_EQ(Run("frames 1"), std::nullopt);
    store.SetInt("TotalScore", 300);  // a later frame: written again
    EXPECT_EQ(LinesStarting("store TotalScore", before).size(), 2u);
}

TEST_F(PlayByPlayTest, ASavedTrickListIsOneLineButCheckedInFull) {
    Trickfield::Tricks tricks;
    tricks.trick.resize(2);
    for (int i = 0; i < 2; ++i) {
        tricks.trick[i].name = i == 0 ? "Ombry No Hand" : "Side Hang";
        tricks.trick[i].trickType = static_cast<Trickfield::TrickType>(i + 1);
        tricks.trick[i].isUnlocked = true;
        tricks.trick[i].totalDuration = 5.0f;
    }
    engine::SettingsStore& store = sim_->engine().settings();
    // This first save is what the next one is compared with. Only Side Hang's progress differs
    // between them, so the summary names that trick alone, and 5.0 out of 5.0 reads as ready.
    store.SetString("TrickData", Trickfield::ToSavedJson(tricks));
    EXPECT_EQ(Run("frames 1"), std::nullopt);
    tricks.trick[1].SetPracticeProgress(5.0f);
    const std::string saved = Trickfield::ToSavedJson(tricks);
    store.SetString("TrickData", saved);

    EXPECT_EQ(LinesStarting("store TrickData").back(),
              "store TrickData: Side Hang progress 5.0/5.0, ready");
    EXPECT_FALSE(Logged(saved));
    // expect-store compares against the whole stored value, and Quote turns the JSON into a single
    // script argument.
    EXPECT_EQ(Run("expect-store TrickData " + sim::Transcript::Quote(saved)), std::nullopt);

    // With --full-store the value itself is written.
    Close();
    Open(true);
    sim_->engine().settings().SetString("TrickData", saved + " ");
    EXPECT_EQ(LinesStarting("store TrickData"),
              (Lines{"store TrickData = " + sim::Transcript::Quote(saved + " ")}));
}

TEST_F(PlayByPlayTest, LoadErrorsOfTheGamesFirstFrameAreInTheTranscript) {
    // The constructor has already started a simulator on this folder. It must end first, since its
    // flush could overwrite the file written next.
    Close();
    // The stream is a temporary, so the file is closed and complete before Open reads it.
    std::ofstream(data_.path() / "settings.json")
        << R"({"TrickData": {"type": "string", "value": "not a trick list"}})";
    Open();
    const auto& lines = sim_->transcript().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(Logged("log error: Saved progress is unusable")) << Transcript();
    EXPECT_EQ(lines.front().time, 0.0);
    EXPECT_EQ(Run("expect-log \"Saved progress is unusable\""), std::nullopt);
}

TEST_F(PlayByPlayTest, AFolderThatARunningGameHoldsIsRefusedAsTheDesktopGameRefusesIt) {
    Close();
    std::string error;
    auto desktop = engine::DataFolderLock::Acquire(data_.path(), error);
    ASSERT_TRUE(desktop) << error;
    sim::SimOptions options;
    options.dataDir = data_.path();
    sim::GameSetup game;
    game.mainScene = "TestScene";
    game.mainBuilder = simtest::BuildTestScene;
    // Built directly because Open asserts that the start succeeds, and here it must fail.
    sim::Simulator second(options, game, nullptr);
    EXPECT_FALSE(second.Start(error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "settings.json"));

    desktop.reset();
    Open();  // once the game has gone, the folder is free
}

}  // namespace
