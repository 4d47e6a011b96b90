#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps a second running game off a data folder that one game already uses, so that two games
// never save over each other's progress. The lock is an advisory lock on a small file in the
// folder, held for as long as the object lives; the operating system lets go of it when the
// holder ends in any way, so a crashed game never locks the player out. The file carries the
// holder's process id, which the refusal names. Taking the lock removes the temporary files that
// a writer killed mid-write left in the folder.
//
//   std::string error;
//   auto lock = engine::DataFolderLock::Acquire(dataFolder, error);
//   if (!lock) { show `error` to the player and quit; }
//   ... run the game while `lock` lives ...
class DataFolderLock {
public:
    // The lock file's name inside the data folder.
    static constexpr std::string_view fileName = "instance.lock";

    // Takes the lock of `folder`, creating the folder when needed. Returns nothing, with a message
    // for the player in `error`, when another game holds it or the lock cannot be taken.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    const std::filesystem::path& folder() const { return folder_; }

private:
    DataFolderLock(std::filesystem::path folder, int fd);
    void Release();

    std::filesystem::path folder_;
    int fd_ = -1;
};

}  // namespace engine
