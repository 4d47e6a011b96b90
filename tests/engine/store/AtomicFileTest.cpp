#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "tests/engine/store/FileContents.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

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

    ASSERT_TRUE(WriteFileAtomically(file, "second", error)) << error;
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_EQ(CountEntries(file.parent_path()), 1u) << "no temporary file left behind";
}

TEST(AtomicFileTest, FolderThatCannotExistFailsWithTheReason) {
    TempFolder temp;
    WriteFile(temp.path() / "blocker", "a regular file where a folder should be");
    std::string error;

    EXPECT_FALSE(WriteFileAtomically(temp.path() / "blocker" / "settings.json", "x", error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

// Restores the file-size limit and the signal it raises.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(AtomicFileTest, WriteErrorHalfwayLeavesThePreviousFileIntact) {
    TempFolder temp;
    const auto file = temp.path() / "settings.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "previous", error)) << error;

    {
        // The disk "fills up" after 64 bytes, even for root.
        ScopedFileSizeLimit limit(64);
        EXPECT_FALSE(WriteFileAtomically(file, std::string(4096, 'n'), error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), "previous");
    EXPECT_EQ(CountEntries(temp.path()), 1u) << "the half-written temporary file is removed";
}

}  // namespace
}  // namespace engine
