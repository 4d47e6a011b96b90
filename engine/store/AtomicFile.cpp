#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kNameAttempts = 8;

// Takes the errno value as an argument, so building the text here cannot disturb it.
std::string Failure(std::string_view what, const std::filesystem::path& path, int errorNumber) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errorNumber);
}

// Errors about the temporary file name the file it stands in for: its name is random, and a cause
// that repeats (a full disk) should read the same each time.
std::string TemporaryFailure(std::string_view what, const std::filesystem::path& target,
                             int errorNumber) {
    return std::string(what) + " the temporary copy of " + target.string() + ": " +
           std::strerror(errorNumber);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which cannot be opened as a folder; "." stands in
    // for it.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// "<target>.tmp-<pid>-<16 random hex digits>": the process id says who left a stray one behind,
// the random part keeps two writers in one process apart too.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    std::random_device device;
    const std::uint64_t random = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // The longest text is 37 characters (20 for a 64-bit process id, the dash, 16 digits), so it
    // fits with its terminator.
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(random));
    std::filesystem::path name = target;
    // Appending to the name, not adding a path element, keeps the file in the target's folder and
    // so on one file system, which rename needs.
    name += std::string(kTemporaryMark) + suffix;
    return name;
}

bool WriteAll(int fd, std::string_view contents, const std::filesystem::path& target,
              std::string& error) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = TemporaryFailure("cannot write", target, errno);
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a temporary file of a fresh name that nobody else has, never through a link.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary,
                    std::string& error) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = TemporaryName(target);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            error = TemporaryFailure("cannot create", target, errno);
            return -1;
        }
    }
    error = TemporaryFailure("cannot create", target, EEXIST);
    return -1;
}

// Writes the temporary file completely and durably; false (with `error`) on any failure.
bool WriteTemporary(int fd, const std::filesystem::path& target, std::string_view contents,
                    std::string& error) {
    bool ok = WriteAll(fd, contents, target, error);
    if (ok && ::fsync(fd) != 0) {
        error = TemporaryFailure("cannot sync", target, errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = TemporaryFailure("cannot close", target, errno);
        ok = false;
    }
    return ok;
}

}  // namespace

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open folder", folder, errno);
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); there the change is as durable as it gets.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) {
        error = Failure("cannot sync folder", folder, errno);
    }
    ::close(fd);
    return ok;
}

bool CreateFoldersDurably(const std::filesystem::path& folder, std::string& error) {
    // The folders that do not exist yet, outermost first.
    std::vector<std::filesystem::path> missing;
    // Normalizing works on the text alone: "a/b/../c" becomes "a/c", and b is not created on the
    // way.
    std::filesystem::path each = folder.lexically_normal();
    while (!each.empty()) {
        std::error_code statusError;
        const auto status = std::filesystem::status(each, statusError);
        if (std::filesystem::is_directory(status)) {
            break;
        }
        // Must be caught here, because the mkdir below takes EEXIST as success and would accept a
        // plain file as the folder.
        if (std::filesystem::exists(status)) {
            error = "cannot create folder " + folder.string() + ": " + each.string() +
                    " is not a folder";
            return false;
        }
        missing.insert(missing.begin(), each);
        // Stops at a root, whose parent is itself. A relative path ends when its parent path
        // becomes empty.
        if (!each.has_relative_path() || each.parent_path() == each) {
            break;
        }
        each = each.parent_path();
    }
    // With only "a" present, "a/b/c" makes "a/b" and syncs "a", then makes "a/b/c" and syncs
    // "a/b". A parent has to exist before its child can be made.
    for (const std::filesystem::path& created : missing) {
        // EEXIST is fine: another process may have been quicker, and a trailing slash puts one
        // folder into the list twice, as "a/b" and "a/b/".
        if (::mkdir(created.c_str(), 0755) != 0 && errno != EEXIST) {
            error = Failure("cannot create folder", created, errno);
            return false;
        }
        if (!SyncFolder(FolderOf(created), error)) {
            return false;
        }
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error) {
    const std::filesystem::path folder = FolderOf(target);
    if (!CreateFoldersDurably(folder, error)) {
        return false;
    }

    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary, error);
    if (fd < 0) {
        return false;
    }
    if (!WriteTemporary(fd, target, contents, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Failure("cannot replace", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(folder, error);
}

namespace {

// A move that never replaces `to`; -1 with errno ENOSYS where the system has none (the browser's
// file system, where one page is the only writer anyway).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

}  // namespace

bool MoveFileDurably(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string& error) {
    if (RenameNoReplace(from, to) != 0) {
        // These two codes mean that the no-replace move is not supported. Others, such as EEXIST
        // for an occupied `to`, are final.
        if (errno != EINVAL && errno != ENOSYS) {
            error = Failure("cannot move " + from.string() + " to", to, errno);
            return false;
        }
        // A file system without the no-replace move: check first, then move.
        std::error_code ignored;
        // symlink_status does not follow links, so even a dangling link at `to` counts as
        // occupied.
        if (std::filesystem::exists(std::filesystem::symlink_status(to, ignored))) {
            error = Failure("cannot move " + from.string() + " to", to, EEXIST);
            return false;
        }
        if (::rename(from.c_str(), to.c_str()) != 0) {
            error = Failure("cannot move " + from.string() + " to", to, errno);
            return false;
        }
    }
    // The new entry is synced before the removal of the old one, so the destination is durable
    // first.
    if (!SyncFolder(FolderOf(to), error)) {
        return false;
    }
    // Folders are compared as text; two spellings of one folder merely cause a second sync.
    return FolderOf(from) == FolderOf(to) || SyncFolder(FolderOf(from), error);
}

int RemoveStaleTemporaries(const std::filesystem::path& target, std::chrono::seconds age) {
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    std::error_code error;
    // Stepped with error codes: a folder that changes or vanishes meanwhile ends the tidy-up, it
    // does not throw.
    for (std::filesystem::directory_iterator entry(FolderOf(target), error), end;
         !error && entry != end; entry.increment(error)) {
        // An error code per entry keeps a file that vanishes midway from ending the whole loop.
        std::error_code entryError;
        if (!entry->path().filename().string().starts_with(prefix) ||
            !entry->is_regular_file(entryError)) {
            continue;
        }
        const auto written = entry->last_write_time(entryError);
        // The age must be exceeded, not just reached. remove returns false for a file that is
        // already gone, so the count covers only what this call deleted.
        if (!entryError && now - written > age &&
            std::filesystem::remove(entry->path(), entryError)) {
            ++removed;
        }
    }
    return removed;
}

namespace {

// "<name>.tmp-<pid>-<16 hex digits>", as TemporaryName makes them.
bool IsTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) {
        return false;
    }
    const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 16) {
        return false;
    }
    const auto digits = rest.substr(0, dash);
    const auto random = rest.substr(dash + 1);
    return digits.find_first_not_of("0123456789") == std::string_view::npos &&
           random.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

int RemoveTemporariesIn(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code entryError;
        if (IsTemporaryName(entry->path().filename().string()) &&
            entry->is_regular_file(entryError) &&
            std::filesystem::remove(entry->path(), entryError)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
