/*
 * Checks that a file is replaced as a whole or not at all, using real files in a temporary folder.
 * WriteFileAtomically is tried with missing folders, a write that fails halfway, other files
 * beside the target and two threads writing at once. MoveFileDurably must refuse a target that is
 * taken, and RemoveStaleTemporaries must tell old leftovers from ones that may be in use. Many
 * tests finish by reading the target back, and several count the folder's entries to find a
 * forgotten temporary file.
 */
#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/store/FileContents.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Counts what lies directly in the folder, without going into subfolders. A result of 1 after a
// save means the target is there and its temporary file is gone.
std::size_t CountEntries(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(AtomicFileTest, CreatesMissingFoldersAndReplacesTheWholeFile) {
    TempFolder temp;
    const auto file = temp.path() / "a" / "b" / "settings.json";
    std::string error;

    ASSERT_TRUE(WriteFileAtomically(file, "first, longer content", error)) << error;
    EXPECT_EQ(ReadFile(file), "first, longer content");

    // Shorter than the first text on purpose: writing over the old bytes in place could leave the
    // tail of the longer text behind.
    ASSERT_TRUE(WriteFileAtomically(file, "second", error)) << error;
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_EQ(CountEntries(file.parent_path()), 1u) << "no temporary file left behind";
}

TEST(AtomicFileTest, FolderThatCannotExistFailsWithTheReason) {
    TempFolder temp;
    WriteFile(temp.path() / "blocker", "a regular file where a folder should be");
    std::string error;

    // The parent of the target is a regular file, so the folder cannot be created. The message has
    // to name the path so that a player can find the cause.
    EXPECT_FALSE(WriteFileAtomically(temp.path() / "blocker" / "settings.json", "x", error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST(AtomicFileTest, WriteErrorHalfwayLeavesThePreviousFileIntact) {
    TempFolder temp;
    const auto file = temp.path() / "settings.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "previous", error)) << error;

    {
        // The disk "fills up" after 64 bytes, even for root.
        ScopedFileSizeLimit limit(64);
        // 4096 bytes run into the 64-byte limit, so the write starts and then fails. The limit
        // ends with this block, before the results are read and reported.
        EXPECT_FALSE(WriteFileAtomically(file, std::string(4096, 'n'), error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), "previous");
    EXPECT_EQ(CountEntries(temp.path()), 1u) << "the half-written temporary file is removed";
}

TEST(AtomicFileTest, AnotherWritersTemporaryFileIsLeftAlone) {
    TempFolder temp;
    const auto file = temp.path() / "settings.json";
    // What a second game, halfway through its own save, has beside the target.
    const auto theirs = temp.path() / "settings.json.tmp";
    WriteFile(theirs, "the other writer's half-written save");
    std::string error;

    // The plain ".tmp" name belongs to someone else here, so the writer needs a temporary name of
    // its own.
    ASSERT_TRUE(WriteFileAtomically(file, "mine, complete", error)) << error;
    EXPECT_EQ(ReadFile(file), "mine, complete");
    EXPECT_EQ(ReadFile(theirs), "the other writer's half-written save");
}

TEST(AtomicFileTest, ALinkPlantedBesideTheTargetRedirectsNothing) {
    TempFolder temp;
    const auto victim = temp.path() / "victim.txt";
    WriteFile(victim, "precious");
    const auto file = temp.path() / "settings.json";
    // Opening either name for writing would follow the link and change victim.txt, so a name that
    // is already there must not be opened as the temporary file.
    for (const char* name : {"settings.json.tmp", "settings.json.tmp-1"}) {
        std::filesystem::create_symlink(victim, temp.path() / name);
    }
    std::string error;

    ASSERT_TRUE(WriteFileAtomically(file, "saved", error)) << error;
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(ReadFile(file), "saved");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
}

// Two games saving to one folder at once, and a third reading: whatever the reader finds is one
// writer's complete file, never an empty or torn one.
TEST(AtomicFileTest, TwoWritersNeverLeaveAnEmptyOrTornFile) {
    TempFolder temp;
    const auto file = temp.path() / "settings.json";
    constexpr int kWrites = 150;
    constexpr std::size_t kSize = 8192;
    // Starts at 2 instead of being raised by the threads, so the reading loop cannot finish before
    // they have begun.
    std::atomic<int> running = 2;
    std::atomic<int> failures = 0;
    // Each writer fills its file with one letter, so a mix of two saves can be seen in the
    // contents.
    auto writer = [&](char letter) {
        const std::string contents(kSize, letter);
        for (int i = 0; i < kWrites; ++i) {
            std::string error;
            if (!WriteFileAtomically(file, contents, error)) {
                // Counted here and checked after the joins, which keeps the assertions on the main
                // thread.
                ++failures;
            }
        }
        --running;
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    std::vector<std::string> bad;
    int reads = 0;
    // Stops early after five bad reads, which is enough to report. The writers still run to their
    // end and are joined below.
    while (running > 0 && bad.size() < 5) {
        // Until the first save lands there is no file, and that is not an error.
        if (!std::filesystem::exists(file)) {
            continue;
        }
        const std::string seen = ReadFile(file);
        ++reads;
        // Whole means 8192 bytes of one letter; 4096 of 'a' followed by 4096 of 'b' would count as
        // torn. An empty read already fails on its size.
        const bool whole =
            seen.size() == kSize &&
            seen.find_first_not_of(seen.empty() ? 'a' : seen[0]) == std::string::npos;
        if (!whole) {
            bad.push_back(std::to_string(seen.size()) + " bytes");
        }
    }
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    // The message is put together only when the check fails, so bad[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad reads of " << reads << ", first " << bad[0];
    EXPECT_EQ(CountEntries(temp.path()), 1u) << "no temporary file left behind";
}

TEST(AtomicFileTest, MoveNeverReplacesAnExistingFile) {
    TempFolder temp;
    WriteFile(temp.path() / "from", "moving");
    WriteFile(temp.path() / "to", "already here");
    std::string error;

    // A refused move must leave both files as they were, so the source is checked as well as the
    // target.
    EXPECT_FALSE(MoveFileDurably(temp.path() / "from", temp.path() / "to", error));
    EXPECT_EQ(ReadFile(temp.path() / "to"), "already here");
    EXPECT_EQ(ReadFile(temp.path() / "from"), "moving");

    ASSERT_TRUE(MoveFileDurably(temp.path() / "from", temp.path() / "free", error)) << error;
    EXPECT_EQ(ReadFile(temp.path() / "free"), "moving");
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "from"));
}

TEST(AtomicFileTest, OnlyStaleTemporariesOfTheTargetAreRemoved) {
    TempFolder temp;
    const auto file = temp.path() / "settings.json";
    const auto stale = temp.path() / "settings.json.tmp-41-00000000deadbeef";
    const auto fresh = temp.path() / "settings.json.tmp-42-00000000feedf00d";
    const auto other = temp.path() / "other.json.tmp-41-00000000deadbeef";
    for (const auto& path : {stale, fresh, other}) {
        WriteFile(path, "left behind");
    }
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // An hour is past the ten-minute limit used below. The fresh file was written just now, and
    // the other one is old enough but belongs to other.json.
    std::filesystem::last_write_time(stale, hourAgo);
    std::filesystem::last_write_time(other, hourAgo);

    // Returns how many files were removed: one of the three.
    EXPECT_EQ(RemoveStaleTemporaries(file, std::chrono::minutes(10)), 1);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "a live writer may still be using it";
    EXPECT_TRUE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace engine
