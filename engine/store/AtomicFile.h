#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `target` with `contents` so that, whatever happens (a full disk, a crash,
// a power cut), the file holds either its old content or the whole new one. The data goes to a
// temporary file next to the target, is synced to disk and then renamed over the target. The
// temporary file has a name of its own ("<target>.tmp-<pid>-<random>"), is created exclusively
// and never through a symbolic link, so two writers of one target cannot tear each other's
// file and a link planted beside the target redirects nothing. The target's folder is created if
// missing, durably (see CreateFoldersDurably). On failure returns false, describes the cause in
// `error` and leaves no temporary file behind.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error);

// Creates `folder` and any missing folders above it. Each new folder's entry is synced to disk
// in its parent, so a power cut cannot take away a folder that a later write relies on. True when
// the folder exists afterwards.
bool CreateFoldersDurably(const std::filesystem::path& folder, std::string& error);

// Syncs a folder's entries (creations, renames, removals) to disk. File systems that cannot sync
// a folder count as synced.
bool SyncFolder(const std::filesystem::path& folder, std::string& error);

// Moves `from` to `to` without replacing anything already at `to`, then syncs the folder of `to`
// (and of `from`, when that is another one). False, with the cause, when `to` exists or the move
// fails.
bool MoveFileDurably(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string& error);

// Removes temporary files of `target` that a writer killed mid-write left behind, once they are
// older than `age` (a live writer's temporary file is seconds old at most). Returns how many were
// removed.
int RemoveStaleTemporaries(const std::filesystem::path& target, std::chrono::seconds age);

// Removes every temporary file that a writer left in `folder`, whatever its age. Only for a
// holder of the folder's lock (see DataFolderLock), when no other writer can be at work there.
// Returns how many were removed.
int RemoveTemporariesIn(const std::filesystem::path& folder);

}  // namespace engine
