#include "engine/core/Paths.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// An environment variable that is set and not empty.
std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path Paths::AssetsFolder() {
    if (auto folder = FromEnvironment("HOOFSTRIDE_ASSETS")) {
        return *folder;
    }
    return std::filesystem::path(HOOFSTRIDE_ASSETS_DIR);
}

std::filesystem::path Paths::BundleFolder() {
    if (auto folder = FromEnvironment("HOOFSTRIDE_BUNDLE")) {
        return *folder;
    }
    return std::filesystem::path(HOOFSTRIDE_BUNDLE_DIR);
}

std::filesystem::path Paths::DefaultDataFolder() {
    if (auto folder = FromEnvironment("HOOFSTRIDE_DATA_DIR")) {
        return *folder;
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto dataHome = FromEnvironment("XDG_DATA_HOME"); dataHome && dataHome->is_absolute()) {
        return *dataHome / "hoofstride";
    }
    if (auto home = FromEnvironment("HOME")) {
        return *home / ".local" / "share" / "hoofstride";
    }
    return std::filesystem::path("hoofstride-data");
}

}  // namespace engine
