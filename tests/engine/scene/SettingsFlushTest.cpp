/*
 * Checks when settings written in memory become a file on disk: at the end of a frame, on pause
 * and on shutdown. Values are written through the running engine's store and read back through a
 * second store opened on the same file, so an assertion passes only if the data was really
 * flushed.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"

namespace {

// The frame loop owns the moments at which the settings reach the disk.
class SettingsFlushTest : public EngineFixture {
protected:
    std::filesystem::path file() const { return dataFolder_.path() / "settings.json"; }

    // Returns -1 when the file lacks the key, so a missing flush can't pass for a stored value.
    // Its private log keeps load errors out of errorLines_.
    int ReadBack(const char* key) {
        engine::Log log;
        log.SetEcho(false);
        engine::SettingsStore fresh(file(), log);
        return fresh.GetInt(key, -1);
    }

    struct Writer : engine::Component {
        int value = 0;
        void Update() override {
            // Two writes in one Update: with value 3 the file must hold 3 and 30 after a single
            // frame.
            engine().settings().SetInt("first", value);
            engine().settings().SetInt("second", value * 10);
        }
    };
};

TEST_F(SettingsFlushTest, WritesOfAFrameReachTheDiskTogetherAtItsEnd) {
    auto& writer = scene().CreateObject("writer").AddComponent<Writer>();
    writer.value = 3;
    EXPECT_FALSE(std::filesystem::exists(file()));
    Frames(1);
    EXPECT_FALSE(services().settings().IsDirty());
    EXPECT_EQ(ReadBack("first"), 3);
    EXPECT_EQ(ReadBack("second"), 30);
}

TEST_F(SettingsFlushTest, PauseAndShutdownFlushWritesMadeOutsideTheFrame) {
    services().settings().SetInt("paused", 1);
    engine_->SetPaused(true);
    EXPECT_EQ(ReadBack("paused"), 1);

    services().settings().SetInt("quit", 2);
    engine_->Shutdown();
    EXPECT_EQ(ReadBack("quit"), 2);
}

TEST_F(SettingsFlushTest, DamageFoundAtStartReachesTheLogOfTheRunningGame) {
    { std::ofstream(file()) << "{\"TotalScore\": {\"type\": \"int\", \"value\": 1e400}}"; }
    StartEngine();  // listens to the log only once the engine, and so its store, exists
    Frames(1);
    // One bad number, too large even for a double, gives exactly one error line.
    ASSERT_EQ(errorLines_.size(), 1u);
    EXPECT_NE(errorLines_[0].find("The settings file " + file().string() + " is damaged"),
              std::string::npos)
        << errorLines_[0];
}

TEST_F(SettingsFlushTest, AFrameWithoutChangesWritesNothing) {
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
