#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path, int errorNumber) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errorNumber);
}

bool WriteAll(int fd, std::string_view contents, const std::filesystem::path& path,
              std::string& error) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = Failure("cannot write", path, errno);
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the temporary file completely and durably; false (with `error`) on any failure.
bool WriteTemporary(const std::filesystem::path& temporary, std::string_view contents,
                    std::string& error) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure("cannot create", temporary, errno);
        return false;
    }
    bool ok = WriteAll(fd, contents, temporary, error);
    if (ok && ::fsync(fd) != 0) {
        error = Failure("cannot sync", temporary, errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Failure("cannot close", temporary, errno);
        ok = false;
    }
    return ok;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); there the
// rename is as durable as it gets.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open folder", folder, errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) {
        error = Failure("cannot sync folder", folder, errno);
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        error = "cannot create folder " + folder.string() + ": " + folderError.message();
        return false;
    }

    std::filesystem::path temporary = target;
    temporary += ".tmp";
    if (!WriteTemporary(temporary, contents, error)) {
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

}  // namespace engine
