#pragma once

#include <filesystem>
#include <utility>

namespace engine {

// Facts about the running application and the request to close it.
class Application {
public:
    Application(std::filesystem::path persistentDataPath, bool debugBuild)
        : persistentDataPath_(std::move(persistentDataPath)), debugBuild_(debugBuild) {}

    const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
    bool isDebugBuild() const { return debugBuild_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    std::filesystem::path persistentDataPath_;
    bool debugBuild_;
    bool quitRequested_ = false;
};

}  // namespace engine
