/*
 * Stands in for fsync across the test program: a call finds the descriptor's path, lists it if it
 * is a folder, stores the record and then makes the real system call. FolderSyncs picks out one
 * folder's records.
 */
#include "SyncJournal.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>

std::vector<SyncedEntry>& SyncJournal::Entries() {
    static std::vector<SyncedEntry> entries;
    return entries;
}

std::vector<SyncedEntry> SyncJournal::FolderSyncs(const std::filesystem::path& folder) {
    std::vector<SyncedEntry> found;
    std::error_code error;
    // The journal holds resolved paths from /proc, so a relative or symlinked `folder` must be
    // resolved too, or nothing would match.
    const auto wanted = std::filesystem::canonical(folder, error);
    for (const SyncedEntry& entry : Entries()) {
        if (entry.folder && entry.path == wanted) {
            found.push_back(entry);
        }
    }
    return found;
}

extern "C" int fsync(int fd) {
    SyncedEntry entry;
    std::error_code error;
    entry.path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    entry.folder = std::filesystem::is_directory(entry.path, error);
    if (entry.folder) {
        for (const auto& child : std::filesystem::directory_iterator(entry.path, error)) {
            entry.names.insert(child.path().filename().string());
        }
    }
    SyncJournal::Entries().push_back(std::move(entry));
    // Goes straight to the kernel, as a call to fsync would land here again.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
