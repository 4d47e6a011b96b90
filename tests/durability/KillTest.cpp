// The simulator, saving as it practises, is killed at random instants; after every kill the next
// start must find the old or a new complete save, never a torn one, a mix, or nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/core/SavedTricks.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 50;
constexpr int kMostRuns = 3 * kKills;  // a run that ends before its kill does not count
constexpr int kPracticeRounds = 4;

// Both starter tricks practised in turn, every practice ending in a save.
std::string SavingScript() {
    std::string script =
        "click PracticeBtn\n"
        "wait-log \"screen PracticeTricksScreen shown\" 1\n";
    for (int round = 0; round < kPracticeRounds; ++round) {
        script +=
            "click Ombry_No_Hand\n"
            "wait-input swipeUp 5\ndo-expected\n"
            "wait-input swipeUp 10\ndo-expected\n"
            "wait-input swipeDown 10\ndo-expected\n"
            "wait-log \"Woohoo! You did it!\" 20\n"
            "wait-log \"screen PracticeTricksScreen shown\" 20\n"
            "frames 1\n"
            "click Side_Hang_and_Wave\n"
            "wait-input swipeUp 5\ndo-expected\n"
            "wait-input swipeLeft 10\ndo-expected\n"
            "wait-input tap 10\ndo-expected\n"
            "wait-input swipeRight 10\ndo-expected\n"
            "wait-log \"Woohoo! You did it!\" 20\n"
            "wait-log \"screen PracticeTricksScreen shown\" 20\n"
            "frames 1\n";
    }
    return script;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Starts the simulator on `data` with the script; its output goes to `output`.
pid_t StartSimulator(const fs::path& data, const fs::path& script, const fs::path& output) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execl(HOOFSTRIDE_SIM, HOOFSTRIDE_SIM, "--data-dir", data.c_str(), "--skip-splash",
                "--seed", "7", "--script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// The exit code, or 128 + the signal that ended it.
int Wait(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ino_t InodeOf(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The practice progress of every trick in a saved list.
std::vector<float> Progress(const Trickfield::RootObject& saved) {
    std::vector<float> progress;
    for (const Trickfield::Trick& trick : saved.trick) {
        progress.push_back(trick.PracticeProgress());
    }
    return progress;
}

class KillTest : public ::testing::Test {
protected:
    fs::path data() const { return temp_.path() / "data"; }
    fs::path settings() const { return data() / "settings.json"; }

    // What the next start reads: a whole store with the tutorial seen and, once there is saved
    // progress, a usable trick list that has lost nothing since `before`.
    void ExpectACompleteSave(std::vector<float>& before) {
        engine::Log log;
        log.SetEcho(false);
        std::vector<std::string> errors;
        log.messageReceived.Add(
            [&](const std::string& text, const std::string&, engine::LogKind kind) {
                if (kind == engine::LogKind::Error) {
                    errors.push_back(text);
                }
            });
        engine::SettingsStore store(settings(), log);
        ASSERT_TRUE(store.HasKey("HomeTutorial")) << "the save is gone:\n" << ReadText(settings());
        EXPECT_TRUE(errors.empty()) << errors[0];
        EXPECT_EQ(store.GetInt("HomeTutorial"), 1);
        if (!store.HasKey("TrickData")) {
            EXPECT_TRUE(before.empty()) << "saved progress disappeared";
            return;
        }
        EXPECT_EQ(store.KindOf("TotalScore"), engine::SettingsStore::Kind::Int)
            << "the trick list and the points are saved together";
        const auto saved = Trickfield::ReadSavedTricks(store.GetString("TrickData"));
        ASSERT_TRUE(saved) << saved.Error();
        ASSERT_EQ(saved.Value().trick.size(), 11u);
        const std::vector<float> now = Progress(saved.Value());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_GE(now[i], before[i]) << "progress of trick " << i + 1 << " went back";
        }
        before = now;
    }

    // A real start of the game on the folder, which must read it without an error.
    void ExpectTheGameToStart() {
        const fs::path check = temp_.path() / "check.hsim";
        WriteText(check, "frames 2\nexpect-store HomeTutorial 1\n");
        const fs::path output = temp_.path() / "check.out";
        const int exit = Wait(StartSimulator(data(), check, output));
        const std::string transcript = ReadText(output);
        EXPECT_EQ(exit, 0) << transcript;
        EXPECT_EQ(transcript.find("log error"), std::string::npos) << transcript;
    }

    TempFolder temp_;
};

TEST_F(KillTest, EveryKillLeavesTheOldOrANewCompleteSave) {
#ifndef NDEBUG
    // Fifty starts of the game cost minutes in the debug and sanitizer builds and find nothing
    // more there: what is tested is the files left on disk, the same in every build.
    GTEST_SKIP() << "the kills run in the optimised build";
#endif
    // A player who has seen the tutorial.
    {
        engine::Log log;
        engine::SettingsStore store(settings(), log);
        store.SetInt("HomeTutorial", 1);
        ASSERT_TRUE(store.Flush());
    }
    const fs::path script = temp_.path() / "saving.hsim";
    WriteText(script, SavingScript());
    const fs::path output = temp_.path() / "run.out";

    // One run to its end, on a copy, says the script works and how long a run takes; kills come
    // at random instants within that time. A run that ends first (the machine got faster) makes
    // the time shorter.
    const fs::path reference = temp_.path() / "reference";
    fs::copy(data(), reference);
    auto started = Clock::now();
    ASSERT_EQ(Wait(StartSimulator(reference, script, output)), 0) << ReadText(output);
    auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    const auto firstRunTime = runTime;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::vector<float> progress;
    int killed = 0;
    int runs = 0;
    int savesLanded = 0;
    while (killed < kKills && runs < kMostRuns && !HasFatalFailure()) {
        SCOPED_TRACE("run " + std::to_string(++runs));
        const ino_t before = InodeOf(settings());
        std::uniform_int_distribution<long long> instant(0, runTime.count());
        started = Clock::now();
        const pid_t child = StartSimulator(data(), script, output);
        std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
        ::kill(child, SIGKILL);
        const int exit = Wait(child);
        if (exit == 128 + SIGKILL) {
            ++killed;
        } else {
            EXPECT_EQ(exit, 0) << ReadText(output);
            runTime = std::min(runTime, std::chrono::duration_cast<std::chrono::microseconds>(
                                            Clock::now() - started));
        }
        savesLanded += InodeOf(settings()) != before ? 1 : 0;
        ExpectACompleteSave(progress);
        ExpectTheGameToStart();
    }
    for (const auto& entry : fs::directory_iterator(data())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("settings.json.damaged"))
            << entry.path();
        // Each start after a kill holds the folder's lock and clears what the kill left.
        EXPECT_FALSE(entry.path().filename().string().starts_with("settings.json.tmp-"))
            << entry.path();
    }
    std::cout << "killed " << killed << " of " << runs << " runs (a whole run took "
              << firstRunTime.count() / 1000 << " ms, then " << runTime.count() / 1000
              << " ms at the fastest); " << savesLanded << " runs saved before they ended\n";
    EXPECT_EQ(killed, kKills);
    EXPECT_GT(savesLanded, 0) << "the kills come while the game saves";
}

// A damaged settings file at start is in the transcript, where a script can check it.
TEST_F(KillTest, DamageFoundAtStartIsInTheTranscript) {
    fs::create_directories(data());
    WriteText(settings(), R"({"SoundVolume": {"type": "float", "value": 1e400}})");
    const fs::path script = temp_.path() / "damaged.hsim";
    WriteText(script, "expect-log \"is damaged\"\n");
    const fs::path output = temp_.path() / "damaged.out";
    EXPECT_EQ(Wait(StartSimulator(data(), script, output)), 0) << ReadText(output);
    const std::string transcript = ReadText(output);
    EXPECT_NE(transcript.find("log error: The settings file"), std::string::npos) << transcript;
}

}  // namespace
