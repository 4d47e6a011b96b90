#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

// Loaded resources kept for a whole process that starts engine after engine (the simulator's
// restarts), so that a clip is decoded and a graph read once rather than at every start. Whoever
// starts the engines owns the shelf and hands it to each one (EngineConfig::shelf); an engine
// without one loads everything itself, as the game on a phone does.
//
// Only resources that loaded are kept: a file that is missing or refused is looked for, and
// reported, again by every engine. Loaders say something only when they refuse a file, so a
// resource taken from the shelf leaves the log as a fresh load of it would. What is kept is
// shared by every engine, which treat loaded resources as read-only as they already do among
// their own users.
class ResourceShelf {
public:
    ResourceShelf() = default;
    ResourceShelf(const ResourceShelf&) = delete;
    ResourceShelf& operator=(const ResourceShelf&) = delete;

    // The resource of kind `T` kept for `path` under the folders given, or nothing.
    template <typename T>
    std::shared_ptr<T> Find(const std::filesystem::path& assetsFolder,
                            const std::filesystem::path& bundleFolder, std::string_view path) const;
    // Keeps `resource` for `path` under the folders given (a kept one stays as it was).
    template <typename T>
    void Keep(const std::filesystem::path& assetsFolder, const std::filesystem::path& bundleFolder,
              std::string_view path, std::shared_ptr<T> resource);

    // Something made in code rather than read from a file (a baked mesh), under a key that
    // names its content exactly; nothing when no engine made it yet.
    template <typename T>
    std::shared_ptr<const T> FindMade(const std::string& key) const;
    template <typename T>
    void KeepMade(const std::string& key, std::shared_ptr<const T> made);

    std::size_t size() const { return kept_.size() + made_.size(); }

private:
    // The kind, and where the resource was looked for: engines on other folders share nothing.
    using Key =
        std::tuple<std::type_index, std::filesystem::path, std::filesystem::path, std::string>;
    template <typename T>
    static Key KeyOf(const std::filesystem::path& assetsFolder,
                     const std::filesystem::path& bundleFolder, std::string_view path) {
        return Key{std::type_index(typeid(T)), assetsFolder, bundleFolder, std::string(path)};
    }

    std::map<Key, std::shared_ptr<void>> kept_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> made_;
};

template <typename T>
std::shared_ptr<T> ResourceShelf::Find(const std::filesystem::path& assetsFolder,
                                       const std::filesystem::path& bundleFolder,
                                       std::string_view path) const {
    const auto it = kept_.find(KeyOf<T>(assetsFolder, bundleFolder, path));
    return it == kept_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
}

template <typename T>
void ResourceShelf::Keep(const std::filesystem::path& assetsFolder,
                         const std::filesystem::path& bundleFolder, std::string_view path,
                         std::shared_ptr<T> resource) {
    if (resource) {
        kept_.emplace(KeyOf<T>(assetsFolder, bundleFolder, path), std::move(resource));
    }
}

template <typename T>
std::shared_ptr<const T> ResourceShelf::FindMade(const std::string& key) const {
    const auto it = made_.find({std::type_index(typeid(T)), key});
    return it == made_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
}

template <typename T>
void ResourceShelf::KeepMade(const std::string& key, std::shared_ptr<const T> made) {
    if (made) {
        made_.emplace(std::pair{std::type_index(typeid(T)), key}, std::move(made));
    }
}

}  // namespace engine
