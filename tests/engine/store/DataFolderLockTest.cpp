/*
 * Checks that one holder at a time can own a data folder, and that the ownership ends with its
 * holder, even one that is killed. Acquire returns an optional lock and fills the error text on
 * refusal; the lock is released when the object that holds it is destroyed. Taking the lock also
 * clears out temporary files that interrupted writers left behind.
 */
#include "engine/store/DataFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(DataFolderLockTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder temp;
    const auto folder = temp.path() / "hoofstride";
    std::string error;
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(folder, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->folder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is created";

    // The refusal holds even inside one process, so the process number in the error is the test's
    // own.
    const std::optional<DataFolderLock> second = DataFolderLock::Acquire(folder, error);
    EXPECT_FALSE(second);
    EXPECT_THAT(error, HasSubstr("already running"));
    EXPECT_THAT(error, HasSubstr(folder.string()));
    EXPECT_THAT(error, HasSubstr("process " + std::to_string(::getpid())));

    // Moving the lock keeps it held; only its end lets go.
    std::optional<DataFolderLock> moved = std::move(first);
    // A moved-from optional still contains an object, so this reset runs the destructor of the
    // emptied lock. That destructor must not release what now belongs to moved.
    first.reset();
    EXPECT_FALSE(DataFolderLock::Acquire(folder, error));
    moved.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(folder, error)) << error;
}

TEST(DataFolderLockTest, AGameThatWasKilledDoesNotLockThePlayerOut) {
    TempFolder temp;
    // The pipe lets the child tell the parent whether it got the lock; without it the parent could
    // try first and win.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child must not return into the test runner, so it waits in pause until it is killed.
        // Its lock stays in scope, which leaves the release to the death of the process and not to
        // a destructor.
        std::string error;
        auto lock = DataFolderLock::Acquire(temp.path(), error);
        const char answer = lock ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    // Blocks until the child has answered, so the lock is known to be held from here on.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(temp.path(), error));
    EXPECT_THAT(error, HasSubstr("process " + std::to_string(child)));

    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it has ended before the lock is tried again, and leaves no
    // zombie.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(DataFolderLock::Acquire(temp.path(), error)) << error;
}

TEST(DataFolderLockTest, AFolderThatCannotExistIsAClearRefusal) {
    TempFolder temp;
    const auto blocker = temp.path() / "blocker";
    { std::ofstream(blocker) << "a file where the folder should be"; }
    std::string error;
    // The parent of the requested folder is a regular file, so creating the folder fails whatever
    // rights the user has.
    EXPECT_FALSE(DataFolderLock::Acquire(blocker / "hoofstride", error));
    EXPECT_THAT(error, HasSubstr("cannot use its data folder"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(DataFolderLockTest, TakingTheLockRemovesWhatKilledWritersLeftAtOnce) {
    TempFolder temp;
    const auto fresh = temp.path() / "settings.json.tmp-41-00000000deadbeef";
    const auto other = temp.path() / "analytics.json.tmp-7-0123456789abcdef";
    // Not temporary files of ours, whatever they look like.
    const auto kept = {temp.path() / "settings.json", temp.path() / "notes.tmp-1",
                       temp.path() / ".tmp-41-00000000deadbeef",
                       temp.path() / "settings.json.tmp-x1-00000000deadbeef"};
    for (const auto& file : {fresh, other}) {
        std::ofstream(file) << "half a save";
    }
    // Near misses that must survive: one has no part after the number, one has no name before
    // ".tmp-", and one has a letter where the number starts.
    for (const auto& file : kept) {
        std::ofstream(file) << "keep";
    }
    std::string error;
    auto lock = DataFolderLock::Acquire(temp.path(), error);
    ASSERT_TRUE(lock) << error;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "seconds old, yet no writer can own it";
    EXPECT_FALSE(std::filesystem::exists(other));
    for (const auto& file : kept) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

}  // namespace
}  // namespace engine
