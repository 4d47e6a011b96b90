/*
 * Finds the file behind a resource path and trims the cache that the Load template in the header
 * fills. Load calls IsSafePath after a cache miss, and Find only when the shelf has nothing
 * either. Find does not check the path again, so IsSafePath has to come first. The ResourceFile it
 * returns goes on to the kind's loader.
 */
#include "engine/resources/Resources.h"

#include <cstddef>
#include <string>
#include <system_error>

#include "engine/core/WholeFile.h"

namespace engine {

Resources::Resources(std::filesystem::path assetsFolder, Log& log,
                     std::filesystem::path bundleFolder, std::shared_ptr<ResourceShelf> shelf)
    : assetsFolder_(std::move(assetsFolder)),
      bundleFolder_(std::move(bundleFolder)),
      log_(log),
      shelf_(std::move(shelf)) {}

std::size_t Resources::UnloadUnusedAssets() {
    return std::erase_if(cache_, [](const auto& entry) {
        const Cached& cached = entry.second;
        // The cache's own pointer counts as one and the shelf's as another, so an unused resource
        // stands at 2 when shelved and at 1 otherwise.
        return cached.resource.use_count() == (cached.shelved ? 2 : 1);
    });
}

bool Resources::IsSafePath(std::string_view path) const {
    const std::filesystem::path relative(path);
    bool safe = !path.empty() && !relative.has_root_path();
    for (const auto& part : relative) {
        // Whole parts are compared: "../x" and "a/../b" are refused, while "a..b" passes.
        if (part == "..") {
            safe = false;
        }
    }
    if (!safe) {
        log_.Warning("Refused to load the resource \"" + std::string(path) +
                     "\": resource paths are relative to the assets folder and stay inside it.");
    }
    return safe;
}

std::optional<ResourceFile> Resources::Find(std::string_view path,
                                            std::span<const std::string_view> extensions,
                                            IfMissing ifMissing) const {
    // Folders come before extensions, so an asset with the last extension beats a bundle file with
    // the first.
    for (const std::filesystem::path* folder : {&assetsFolder_, &bundleFolder_}) {
        if (folder->empty()) {
            continue;
        }
        for (const std::string_view extension : extensions) {
            std::filesystem::path file = *folder / path;
            // Appended, not replaced, so a dot in the name survives: "v1.2" becomes "v1.2.png".
            file += extension;
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                continue;
            }
            std::string bytes;
            // A file that exists but cannot be read ends the search, with a warning even under
            // Quiet.
            if (!ReadWholeFile(file, bytes)) {
                log_.Warning("Could not read the resource file " + file.string() + ".");
                return std::nullopt;
            }
            return ResourceFile{std::filesystem::path(path).filename().string(), std::string(path),
                                std::move(file), std::move(bytes)};
        }
    }
    if (ifMissing == IfMissing::Warn) {
        std::string tried;
        for (const std::string_view extension : extensions) {
            tried += (tried.empty() ? "" : ", ") + std::string(extension);
        }
        const std::string where = bundleFolder_.empty()
                                      ? assetsFolder_.string()
                                      : assetsFolder_.string() + " or " + bundleFolder_.string();
        log_.Warning("Resource \"" + std::string(path) + "\" not found in " + where + " (tried " +
                     tried + ").");
    }
    return std::nullopt;
}

}  // namespace engine
