#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/store/AtomicFile.h"

namespace engine {

namespace {

// The process id the holder wrote into the lock file, as text; empty when there is none.
std::string HolderOf(int fd) {
    // Reads at most 31 bytes and keeps the leading digits, so "4711\n" gives "4711". A failed read
    // returns -1 and leaves the result empty.
    char text[32] = {};
    const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
    std::string holder;
    for (ssize_t i = 0; i < count && text[i] >= '0' && text[i] <= '9'; ++i) {
        holder += text[i];
    }
    return holder;
}

void WriteHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptying the file first keeps the tail of a longer, older id from staying behind a shorter
    // one.
    if (::ftruncate(fd, 0) == 0) {
        // Only the refusal's message reads this; a failed write costs nothing else.
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                      std::string& error) {
    std::string folderError;
    if (!CreateFoldersDurably(folder, folderError)) {
        error = "The game cannot use its data folder: " + folderError + ".";
        return std::nullopt;
    }
    const std::filesystem::path file = folder / fileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "The game cannot lock its data folder " + folder.string() + ": cannot open " +
                file.string() + ": " + std::strerror(errno) + ".";
        return std::nullopt;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error = "Hoofstride is already running with the data folder " + folder.string() +
                    (holder.empty() ? "" : " (process " + holder + ")") +
                    ". Close that game first; two games on one folder would overwrite each "
                    "other's progress.";
        } else {
            error = "The game cannot lock its data folder " + folder.string() + ": " +
                    std::strerror(cause) + ".";
        }
        ::close(fd);
        return std::nullopt;
    }
    WriteHolder(fd);
    // No other writer can be at work in the folder now, so whatever temporary file is there was
    // left by one that was killed mid-write.
    RemoveTemporariesIn(folder);
    return DataFolderLock(folder, fd);
}

DataFolderLock::DataFolderLock(std::filesystem::path folder, int fd)
    : folder_(std::move(folder)), fd_(fd) {}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock
// that moved here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up before the new one is taken over. Without the
        // self-check, assigning an object to itself would release its own lock.
        Release();
        folder_ = std::move(other.folder_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    if (fd_ >= 0) {
        // Closing the file lets go of the lock; the file stays for the next holder.
        ::close(fd_);
        // Makes a repeated Release harmless: the descriptor number may belong to another file by
        // then.
        fd_ = -1;
    }
}

}  // namespace engine
