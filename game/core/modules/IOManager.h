#pragma once

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Trickfield {

// Saves and loads records as JSON text files in one folder (the game hands it the persistent
// data folder). A record type T provides nlohmann's to_json/from_json.
//
// File names are plain names: an empty name, an absolute one, or one holding '/', '\\', ".." or
// a NUL is refused with std::invalid_argument, so a name can never reach outside the folder.
class IOManager {
public:
    static constexpr std::string_view fileExtension = ".txt";

    explicit IOManager(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    // The folder, a separator, the name and the extension.
    std::filesystem::path GetFullPath(std::string_view fileName) const;

    // Replaces the file in one step: the text goes to a temporary file that is then renamed over
    // the old one, so a failed save leaves the previous file intact. Throws std::runtime_error
    // naming the file when the record cannot be written.
    template <typename T>
    void SaveFile(const T& saveMe, std::string_view fileName) const {
        const std::filesystem::path path = GetFullPath(fileName);
        std::string text;
        try {
            text = nlohmann::json(saveMe).dump();
        } catch (const std::exception& e) {
            throw std::runtime_error("Cannot turn the record for " + path.string() +
                                     " into JSON: " + e.what());
        }
        WriteReplacing(path, text);
    }

    // Throws std::runtime_error naming the file when it is missing or unreadable, or when its
    // text is not JSON of a T.
    template <typename T>
    T LoadFile(std::string_view fileName) const {
        const std::filesystem::path path = GetFullPath(fileName);
        const std::string text = ReadAll(path);
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const std::exception& e) {
            throw std::runtime_error("The file " + path.string() +
                                     " does not hold a valid record: " + e.what());
        }
    }

    bool Exists(std::string_view fileName) const;

    // Deletes the file if it is there; a missing file is not an error.
    void DeleteAsset(std::string_view fileName) const;

private:
    static void CheckFileName(std::string_view fileName);
    static std::string ReadAll(const std::filesystem::path& path);
    void WriteReplacing(const std::filesystem::path& path, const std::string& text) const;

    std::filesystem::path folder_;
};

}  // namespace Trickfield
