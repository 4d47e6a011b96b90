/*
 * Exercises the on-disk analytics queue from both sides: events go in through queue objects, while
 * the tests also write the file directly to fake torn lines, older queues and links. Results are
 * judged from what Read parses back, from the raw bytes, and from the log messages, which the
 * fixture collects so that a quiet recovery can be told from a reported failure. The fixture
 * supplies a temporary folder and a clock fixed at the epoch. Queues share no object state between
 * tests; what carries over from one queue object to the next within a test is the file alone.
 */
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
    // The listener keeps a bare pointer to the fixture, which works because log_ is a member and
    // goes away with it. Echo is off, so expected warnings do not clutter the test output.
    QueueFileTest() {
        log_.SetEcho(false);
        log_.messageReceived.Add([this](const std::string& message, const std::string&,
                                        engine::LogKind) { messages_.push_back(message); });
    }

    // Returns a fresh object on the same path, so two calls in one test behave like two runs of
    // the program: the second one can know only what the file tells it.
    AnalyticsQueueFile Queue() {
        return AnalyticsQueueFile(
            file_, [] { return std::chrono::system_clock::time_point{}; }, log_);
    }

    // Read in binary mode so that line endings come back exactly as written. A file that cannot be
    // opened gives an empty string.
    std::string Text(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Must stay above file_, whose initialiser calls temp_.path(); members are initialised in
    // declaration order.
    TempFolder temp_;
    std::filesystem::path file_ = temp_.path() / AnalyticsQueueFile::fileName;
    engine::Log log_;
    std::vector<std::string> messages_;
};

TEST_F(QueueFileTest, AtItsLimitTheQueueDropsTheOldestEventsAndCountsThem) {
    // Small enough that 300 events cannot fit: 2000 / 300 is under 7 bytes per event, less than
    // the name "tap 100" takes by itself.
    constexpr std::uintmax_t kLimit = 2000;
    constexpr int kEvents = 300;
    AnalyticsQueueFile queue(
        file_, [] { return std::chrono::system_clock::time_point{}; }, log_, kLimit);
    std::uintmax_t largest = 0;
    for (int i = 0; i < kEvents; ++i) {
        queue.TrackAction("tap " + std::to_string(i), {{"screen", "home"}});
        // Measured after each event, because a file that grew too far and was trimmed later would
        // look fine at the end.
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
        // The dropped count doubles as the number of the oldest survivor. If 280 events were
        // dropped, the first one left must be "tap 280" and the next "tap 281", so a gap or a
        // swapped pair fails here.
        EXPECT_EQ(contents.events[i]["name"], "tap " + std::to_string(contents.dropped + i));
    }
    ASSERT_FALSE(messages_.empty());
    EXPECT_THAT(messages_.back(), HasSubstr("dropped"));
}

TEST_F(QueueFileTest, AnEventAfterATornLineStaysWholeAndTheTornLineIsSkipped) {
    Queue().TrackState("page_viewed", {{"mainmenu", ""}});
    // A power cut in the middle of the next line.
    std::ofstream(file_, std::ios::binary | std::ios::app) << R"({"time": "2026-12-24T0)";

    // A new queue object has to notice from the file that the last line has no newline. Appending
    // straight after the torn text would fuse the two into one unreadable line and lose this event
    // too.
    Queue().TrackAction("button_tapped", {{"mainmenu", "perform"}});

    const std::string text = Text(file_);
    ASSERT_EQ(text.back(), '\n');
    // Searching back from size - 2 steps over the final newline and finds the one before it. For
    // "a\nbc\n" the search starts at index 3, finds index 1, and the last line is "bc\n".
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_TRUE(nlohmann::json::accept(last)) << last;

    const AnalyticsQueueFile::Contents contents = AnalyticsQueueFile::Read(file_);
    ASSERT_EQ(contents.events.size(), 2u);
    EXPECT_EQ(contents.events[0]["name"], "page_viewed");
    EXPECT_EQ(contents.events[1]["context"]["mainmenu"], "perform");
    EXPECT_EQ(contents.skippedLines, 1u);
    // Closing off a torn line is ordinary recovery, so nothing is logged for it.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(QueueFileTest, ATornLastLineIsSkippedWhenRead) {
    Queue().TrackState("page_viewed", {{"settings", ""}});
    // Nothing is appended after the torn text this time, so the reader itself must cope with a
    // last line that has neither valid JSON nor a newline.
    std::ofstream(file_, std::ios::binary | std::ios::app) << R"({"time": "20)";
    const AnalyticsQueueFile::Contents contents = AnalyticsQueueFile::Read(file_);
    EXPECT_EQ(contents.events.size(), 1u);
    EXPECT_EQ(contents.skippedLines, 1u);
    // A path with no file reads as an empty queue and not as an error.
    EXPECT_TRUE(AnalyticsQueueFile::Read(temp_.path() / "none.jsonl").events.empty());
}

TEST_F(QueueFileTest, AnEarlierQueueMovesInBeforeTheQueuesOwnEventsWithItsDroppedCount) {
    const auto earlier = temp_.path() / "earlier.jsonl";
    // Torn at its end by a power cut; 7 events dropped before.
    std::ofstream(earlier, std::ios::binary)
        << R"({"kind": "dropped", "count": 7})"
           "\n"
        << R"({"time": "t", "kind": "state", "name": "old", "context": {}})"
           "\n"
        << R"({"time": "20)";
    // This queue has a dropped count of its own, so the merged file must report 7 + 2 = 9.
    std::ofstream(file_, std::ios::binary)
        << R"({"kind": "dropped", "count": 2})"
           "\n"
        << R"({"time": "t", "kind": "action", "name": "own", "context": {}})"
           "\n";
    AnalyticsQueueFile queue = Queue();

    // The earlier file ends without a newline. If its torn tail were joined to whatever follows,
    // that line would be lost as well, and a count or an event would be missing below.
    EXPECT_TRUE(queue.TakeOver(earlier));
    // Goes through the same object that did the move, to show that it still appends at the end of
    // the merged file.
    queue.TrackAction("newest", {});

    EXPECT_FALSE(std::filesystem::exists(earlier));
    const AnalyticsQueueFile::Contents contents = AnalyticsQueueFile::Read(file_);
    EXPECT_EQ(contents.dropped, 9u);
    ASSERT_EQ(contents.events.size(), 3u);
    EXPECT_EQ(contents.events[0]["name"], "old");
    EXPECT_EQ(contents.events[1]["name"], "own");
    EXPECT_EQ(contents.events[2]["name"], "newest");
    EXPECT_EQ(contents.skippedLines, 1u) << "the torn line stays a line of its own";

    EXPECT_FALSE(queue.TakeOver(earlier)) << "gone now: nothing happens";
    EXPECT_EQ(AnalyticsQueueFile::Read(file_).events.size(), 3u);
}

TEST_F(QueueFileTest, AnEarlierQueueThatCannotBeMovedStaysWhereItIs) {
    const auto earlier = temp_.path() / "earlier.jsonl";
    const std::string old = R"({"time": "t", "kind": "state", "name": "old", "context": {}})"
                            "\n";
    std::ofstream(earlier, std::ios::binary) << old;
    // A file where the new queue's folder should be.
    std::ofstream(temp_.path() / "blocked") << "";
    AnalyticsQueueFile queue(
        temp_.path() / "blocked" / AnalyticsQueueFile::fileName,
        [] { return std::chrono::system_clock::time_point{}; }, log_);

    EXPECT_FALSE(queue.TakeOver(earlier));

    // With the move refused, this file holds the only copy of the event, so it must be byte for
    // byte what it was.
    EXPECT_EQ(Text(earlier), old);
    ASSERT_FALSE(messages_.empty());
    EXPECT_THAT(messages_.back(), HasSubstr("could not be moved"));
}

TEST_F(QueueFileTest, ALinkPlantedAsTheQueueIsNotWrittenThrough) {
    const auto victim = temp_.path() / "victim.txt";
    std::ofstream(victim) << "precious";
    // Opening a path for writing normally follows a symbolic link, so without a check the event
    // would end up behind "precious" in the target file.
    std::filesystem::create_symlink(victim, file_);

    Queue().TrackAction("button_tapped", {{"mainmenu", "perform"}});

    EXPECT_EQ(Text(victim), "precious");
    // The event is not queued, and TrackAction gives the caller no exception; one log message is
    // the only sign.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_THAT(messages_[0], HasSubstr("could not add an event"));
}

}  // namespace
}  // namespace Trickfield
