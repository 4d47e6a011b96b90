#include "game/analytics/AnalyticsQueueFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace Trickfield {
namespace {

using ::testing::HasSubstr;

class QueueFileTest : public ::testing::Test {
protected:
    QueueFileTest() {
        log_.SetEcho(false);
        log_.messageReceived.Add([this](const std::string& message, const std::string&,
                                        engine::LogKind) { messages_.push_back(message); });
    }

    AnalyticsQueueFile Queue() {
        return AnalyticsQueueFile(
            file_, [] { return std::chrono::system_clock::time_point{}; }, log_);
    }

    std::string Text(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TempFolder temp_;
    std::filesystem::path file_ = temp_.path() / AnalyticsQueueFile::fileName;
    engine::Log log_;
    std::vector<std::string> messages_;
};

TEST_F(QueueFileTest, AtItsLimitTheQueueDropsTheOldestEventsAndCountsThem) {
    constexpr std::uintmax_t kLimit = 2000;
    constexpr int kEvents = 300;
    AnalyticsQueueFile queue(
        file_, [] { return std::chrono::system_clock::time_point{}; }, log_, kLimit);
    std::uintmax_t largest = 0;
    for (int i = 0; i < kEvents; ++i) {
        queue.TrackAction("tap " + std::to_string(i), {{"screen", "home"}});
        largest = std::max(largest, std::filesystem::file_size(file_));
    }
    EXPECT_LE(largest, kLimit + 200) << "never more than the limit and one event";

    const AnalyticsQueueFile::Contents contents = AnalyticsQueueFile::Read(file_);
    ASSERT_FALSE(contents.events.empty());
    EXPECT_EQ(contents.skippedLines, 0u);
    EXPECT_EQ(contents.dropped + contents.events.size(), static_cast<std::uint64_t>(kEvents))
        << "every event is either queued or counted as dropped";
    // The newest stay, in order.
    for (std::size_t i = 0; i < contents.events.size(); ++i) {
        EXPECT_EQ(contents.events[i]["name"], "tap " + std::to_string(contents.dropped + i));
    }
    ASSERT_FALSE(messages_.empty());
    EXPECT_THAT(messages_.back(), HasSubstr("dropped"));
}

TEST_F(QueueFileTest, AnEventAfterATornLineStaysWholeAndTheTornLineIsSkipped) {
    Queue().TrackState("page_viewed", {{"mainmenu", ""}});
    // A power cut in the middle of the next line.
    std::ofstream(file_, std::ios::binary | std::ios::app) << R"({"time": "2026-12-24T0)";

    Queue().TrackAction("button_tapped", {{"mainmenu", "perform"}});

    const std::string text = Text(file_);
    ASSERT_EQ(text.back(), '\n');
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_TRUE(nlohmann::json::accept(last)) << last;

    const AnalyticsQueueFile::Contents contents = AnalyticsQueueFile::Read(file_);
    ASSERT_EQ(contents.events.size(), 2u);
    EXPECT_EQ(contents.events[0]["name"], "page_viewed");
    EXPECT_EQ(contents.events[1]["context"]["mainmenu"], "perform");
    EXPECT_EQ(contents.skippedLines, 1u);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(QueueFileTest, ATornLastLineIsSkippedWhenRead) {
    Queue().TrackState("page_viewed", {{"settings", ""}});
    std::ofstream(file_, std::ios::binary | std::ios::app) << R"({"time": "20)";
    const AnalyticsQueueFile::Contents contents = AnalyticsQueueFile::Read(file_);
    EXPECT_EQ(contents.events.size(), 1u);
    EXPECT_EQ(contents.skippedLines, 1u);
    EXPECT_TRUE(AnalyticsQueueFile::Read(temp_.path() / "none.jsonl").events.empty());
}

TEST_F(QueueFileTest, ALinkPlantedAsTheQueueIsNotWrittenThrough) {
    const auto victim = temp_.path() / "victim.txt";
    std::ofstream(victim) << "precious";
    std::filesystem::create_symlink(victim, file_);

    Queue().TrackAction("button_tapped", {{"mainmenu", "perform"}});

    EXPECT_EQ(Text(victim), "precious");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_THAT(messages_[0], HasSubstr("could not add an event"));
}

}  // namespace
}  // namespace Trickfield
