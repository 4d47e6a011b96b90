#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/ResourceShelf.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/TextAssetLoader.h"

namespace engine {

// Loads authored content by a path relative to the assets folder, written without extension
// ("Thumbnails/Arabesque"); each kind tries its own extensions. Loaded resources are cached and
// shared until UnloadUnusedAssets() drops the ones nobody holds any more. A resource that does
// not exist is an empty pointer; the game expects some to be absent, so that is silent unless
// the caller asks for a warning.
//
// A path not found among the assets is looked for in the bundle folder, where the build puts
// what is not kept in git (the font copied from its system package, "Fonts/..."). The authored
// assets come first, so a file there always wins.
//
// Given a shelf, a resource is taken from it when an engine before this one loaded it, and what
// this one loads goes onto it for the next (see ResourceShelf).
class Resources {
public:
    enum class IfMissing { Quiet, Warn };

    Resources(std::filesystem::path assetsFolder, Log& log, std::filesystem::path bundleFolder = {},
              std::shared_ptr<ResourceShelf> shelf = nullptr);

    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Any kind with a ResourceLoader specialization visible here.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view path, IfMissing ifMissing = IfMissing::Quiet);

    std::shared_ptr<Sprite> LoadSprite(std::string_view path,
                                       IfMissing ifMissing = IfMissing::Quiet) {
        return Load<Sprite>(path, ifMissing);
    }
    std::shared_ptr<TextAsset> LoadText(std::string_view path,
                                        IfMissing ifMissing = IfMissing::Quiet) {
        return Load<TextAsset>(path, ifMissing);
    }

    // Drops every cached resource that only the cache (and the shelf) still holds; returns how
    // many. The shelf keeps its own.
    std::size_t UnloadUnusedAssets();

    std::size_t CachedCount() const { return cache_.size(); }
    const std::filesystem::path& AssetsFolder() const { return assetsFolder_; }
    const std::filesystem::path& BundleFolder() const { return bundleFolder_; }

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Cached {
        std::shared_ptr<void> resource;
        bool shelved = false;  // the shelf holds it too
    };

    // Only plain relative paths inside the assets folder are served.
    bool IsSafePath(std::string_view path) const;

    // The first existing file of path + extension, read whole.
    std::optional<ResourceFile> Find(std::string_view path,
                                     std::span<const std::string_view> extensions,
                                     IfMissing ifMissing) const;

    std::filesystem::path assetsFolder_;
    std::filesystem::path bundleFolder_;  // empty: none
    Log& log_;
    std::shared_ptr<ResourceShelf> shelf_;  // none: nothing outlives this engine
    std::map<Key, Cached> cache_;
};

template <typename T>
std::shared_ptr<T> Resources::Load(std::string_view path, IfMissing ifMissing) {
    Key key{std::type_index(typeid(T)), std::string(path)};
    if (const auto it = cache_.find(key); it != cache_.end()) {
        return std::static_pointer_cast<T>(it->second.resource);
    }
    if (!IsSafePath(path)) {
        return nullptr;
    }
    if (shelf_) {
        if (std::shared_ptr<T> kept = shelf_->Find<T>(assetsFolder_, bundleFolder_, path)) {
            cache_.emplace(std::move(key), Cached{kept, true});
            return kept;
        }
    }
    const auto file = Find(path, ResourceLoader<T>::extensions, ifMissing);
    if (!file) {
        return nullptr;
    }
    std::shared_ptr<T> resource = ResourceLoader<T>::Read(*file, log_);
    if (resource) {
        if (shelf_) {
            shelf_->Keep(assetsFolder_, bundleFolder_, path, resource);
        }
        cache_.emplace(std::move(key), Cached{resource, shelf_ != nullptr});
    }
    return resource;
}

}  // namespace engine
