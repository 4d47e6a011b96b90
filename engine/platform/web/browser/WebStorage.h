#pragma once

#include <filesystem>

namespace engine {

// The player's data folder in the browser: the page's file system keeps it in memory, and the
// browser's IndexedDB keeps it across reloads, closed tabs and a killed browser. It is loaded
// from IndexedDB before the game starts and copied back after every change of the settings and
// when the page is hidden. Where the browser keeps nothing (a private window, storage switched
// off) the game still runs on the folder in memory and the page says once that progress will
// not be kept.
class WebStorage {
public:
    enum class State { Loading, Kept, NotKept };

    // Mounts the folder and starts loading it.
    explicit WebStorage(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    State state() const;
    // Calls `callback(data)` once the state is no longer Loading (at once when it already is).
    void WhenSettled(void (*callback)(void*), void* data);

    // Copies the folder to the browser's storage in the background. Calls while a copy is under
    // way are gathered into one more copy after it. Does nothing where nothing is kept.
    void Persist();

private:
    std::filesystem::path folder_;
};

}  // namespace engine
