#pragma once

#include <filesystem>

namespace engine {

// The player's data folder in the browser: the page's file system keeps it in memory, and the
// browser's IndexedDB keeps it across reloads, closed tabs and a killed browser. It is loaded
// from IndexedDB before the game starts and copied back after every change of the settings and
// when the page is hidden. Where the browser keeps nothing (a private window, storage switched
// off) the game still runs on the folder in memory and the page says once that progress will
// not be kept.
//
// A queue folder may be kept beside it: files that grow all the time and matter less than the
// progress (the analytics queue). It has an IndexedDB database of its own and is copied on its own
// rhythm, when the page is hidden or goes and at most every 30 seconds, so that a save of
// progress never writes it. Its copy is read in the background, once this page holds the
// player's data, without holding the game back; what the game adds to a file meanwhile is kept
// after what was stored, so the files must only be appended to (or rewritten whole from what
// they hold).
class WebStorage {
public:
    enum class State { Loading, Kept, NotKept };

    // Mounts the folder and starts loading it, and the queue folder where one is given.
    explicit WebStorage(std::filesystem::path folder, std::filesystem::path queueFolder = {});

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& queueFolder() const { return queueFolder_; }
    State state() const;
    // Calls `callback(data)` once the state is no longer Loading (at once when it already is).
    void WhenSettled(void (*callback)(void*), void* data);

    // Copies the folder to the browser's storage in the background. Calls while a copy is under
    // way are gathered into one more copy after it. Does nothing where nothing is kept.
    void Persist();
    // Copies what changed in the queue folder to the browser's storage now (the page is hidden,
    // the game ends); while its copy is still being read, as soon as that is in.
    void PersistQueue();

private:
    std::filesystem::path folder_;
    std::filesystem::path queueFolder_;
};

}  // namespace engine
